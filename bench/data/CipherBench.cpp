// The text cipher against OpenSSL's own AES-256-ECB on the same bytes: the counter aes_share_%
// is how much of the raw cipher's speed the whole text path keeps (100 = no cost beyond AES).
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <chrono>
#include <memory>
#include <string>

#include "data/IOHelper.h"

namespace {

const std::string Key = "bench-key-0123456789abcdefghijkl";
constexpr size_t TextBytes = 1 << 20;

// Table-like text: tab-separated rows of numbers and words, with some Chinese.
std::string PlainText() {
    std::string text;
    for (int row = 0; text.size() < TextBytes; ++row)
        text += std::to_string(100000 + row) + "\t说明\tWeapon/Prefab_" + std::to_string(row % 97) +
                "\t12.5\t3101/3202\t0\t1\r\n";
    text.resize(TextBytes);
    return text;
}

double RawAesSeconds(const std::string& bytes, bool encrypt) {
    using Ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
    Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    std::string out(bytes.size() + 16, '\0');
    int n = 0;
    const auto start = std::chrono::steady_clock::now();
    EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr,
                      reinterpret_cast<const unsigned char*>(Key.data()), nullptr, encrypt ? 1 : 0);
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &n,
                     reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    benchmark::DoNotOptimize(out.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times `run` against the raw cipher over `cipherBytes` bytes, alternating so both see the same
// machine state.
template <class Run>
void Compare(benchmark::State& state, size_t cipherBytes, bool encrypt, Run run) {
    const std::string block(cipherBytes - cipherBytes % 16, 'x');
    double ours = 0;
    double raw = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(t);
        ours += t;
        raw += RawAesSeconds(block, encrypt);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(cipherBytes));
    state.counters["aes_share_%"] = ours > 0 ? 100 * raw / ours : 0;
}

void BM_RijndaelDecrypt(benchmark::State& state) {
    const std::string cipher = IOHelper::RijndaelEncrypt(PlainText(), Key);
    Compare(state, cipher.size() / 4 * 3, false,
            [&] { benchmark::DoNotOptimize(IOHelper::RijndaelDecrypt(cipher, Key)); });
}

void BM_RijndaelEncrypt(benchmark::State& state) {
    const std::string plain = PlainText();
    Compare(state, plain.size(), true,
            [&] { benchmark::DoNotOptimize(IOHelper::RijndaelEncrypt(plain, Key)); });
}

// The raw cipher alone over a megabyte (0 deciphering, 1 enciphering): the speed the shares above
// are taken against.
void BM_RawAes256Ecb(benchmark::State& state) {
    const std::string block(TextBytes, 'x');
    for (auto _ : state) state.SetIterationTime(RawAesSeconds(block, state.range(0) == 1));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(TextBytes));
}

BENCHMARK(BM_RawAes256Ecb)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RijndaelDecrypt)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RijndaelEncrypt)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
