/*
 * Enciphers text with IOHelper and reads it back, then tries wrong keys, damaged Base64, broken
 * UTF-8 and texts long enough to be handled in several pieces. Expected sizes follow from 16-byte
 * blocks and Base64, and the openssl command serves as an independent second implementation where
 * it is installed. The later groups work with files under the fixture's root: JSON records through
 * SetData and GetData, and table resources through GetTableData. The cipher calls take their key
 * as an argument, whereas table reading uses a key held by IOHelper that must be set before the
 * read.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "IOHelperTestAccess.h"
#include "TableTestSupport.h"
#include "data/DataTables.h"
#include "data/IOHelper.h"

namespace {

// The 32 characters are themselves the 32 key bytes; they are not decoded from hex, although they
// look like it.
const std::string KeyA = "0123456789abcdef0123456789abcdef";
const std::string KeyB = "fedcba9876543210fedcba9876543210";

struct LengthCase {
    const char* name;
    std::string plain;
    size_t base64Length;
    // GoogleTest finds this function through the argument type and prints the name. Without it a
    // failure would show the raw bytes of the struct.
    friend void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }
};

class CipherLengths : public ::testing::TestWithParam<LengthCase> {};

// Padding is always added, so n plain bytes become (n / 16 + 1) * 16 cipher bytes with
// whole-number division: 15 give 16, but 16 give 32. Bytes count, not characters, so four Chinese
// characters still fit into one block.
TEST_P(CipherLengths, FollowTheUtf8ByteCountWithAWholePaddingBlock) {
    std::string cipher = IOHelper::RijndaelEncrypt(GetParam().plain, KeyA);
    EXPECT_EQ(cipher.size(), GetParam().base64Length);
    // Deciphering skips blanks and line breaks, so the round trip below could not reveal one in
    // the output.
    EXPECT_EQ(cipher.find_first_of("\r\n "), std::string::npos);
    EXPECT_EQ(IOHelper::RijndaelDecrypt(cipher, KeyA), GetParam().plain);
}

// 16 cipher bytes are 24 Base64 characters ending in "==", 32 bytes are 44 ending in "=".
INSTANTIATE_TEST_SUITE_P(
    Texts, CipherLengths,
    ::testing::Values(LengthCase{"Empty", "", 24}, LengthCase{"FifteenBytes", "012345678901234", 24},
                      LengthCase{"SixteenBytes", "0123456789abcdef", 44},
                      LengthCase{"FourChineseCharacters", "你好世界", 24},      // 12 bytes
                      LengthCase{"SixChineseCharacters", "一二三四五六", 44}),  // 18 bytes
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cipher, EmptyTextEndsInPadding) {
    std::string cipher = IOHelper::RijndaelEncrypt("", KeyA);
    // One block is 16 bytes: five groups of three make 20 characters, and the byte left over makes
    // two more plus "==", at positions 22 and 23.
    EXPECT_EQ(cipher.substr(22), "==");
}

// Each block is enciphered on its own, without any influence from the blocks before it. Stored
// texts depend on this mode, and a chained one would make the two halves differ.
TEST(Cipher, EqualBlocksGiveEqualCipherBlocks) {
    // 96 bytes = six equal blocks; 48 bytes are exactly 64 Base64 characters, so halves line up.
    std::string block = "ABCDEFGHIJKLMNOP";
    std::string plain;
    for (int i = 0; i < 6; ++i) plain += block;
    std::string cipher = IOHelper::RijndaelEncrypt(plain, KeyA);
    // With its padding block the cipher is 112 bytes or 152 characters; only the first 128
    // characters, which stand for the six equal blocks, are compared.
    EXPECT_EQ(cipher.substr(0, 64), cipher.substr(64, 64));
}

TEST(Cipher, BlanksAndLineBreaksInTheStoredTextAreSkipped) {
    std::string plain = "战斗开始！~第二行\t\"quoted\"";
    std::string cipher = IOHelper::RijndaelEncrypt(plain, KeyA);
    EXPECT_EQ(IOHelper::RijndaelDecrypt(cipher + "\n", KeyA), plain);
    EXPECT_EQ(IOHelper::RijndaelDecrypt(cipher + "\r\n", KeyA), plain);
    // The gap comes after 10 characters, in the middle of a Base64 group of four, so the decoder
    // has to carry a half-filled group across the skipped characters.
    std::string spread = cipher.substr(0, 10) + " \t\r\n" + cipher.substr(10);
    EXPECT_EQ(IOHelper::RijndaelDecrypt(spread, KeyA), plain);
}

TEST(Cipher, AnotherKeyFailsThePaddingCheck) {
    std::string cipher = IOHelper::RijndaelEncrypt("{\"Gold\":100}", KeyA);
    // Text and keys are fixed, so the outcome is the same on each run. With random keys the last
    // bytes would now and then look like valid padding and the test would fail by chance.
    EXPECT_THROW(IOHelper::RijndaelDecrypt(cipher, KeyB), std::runtime_error);
}

class KeyLengths : public ::testing::TestWithParam<size_t> {};

TEST_P(KeyLengths, OtherThan32BytesAreRefused) {
    // 16 bytes would be a valid AES key size in general, but only 32 is accepted here.
    std::string key(GetParam(), 'k');
    EXPECT_THROW(IOHelper::RijndaelEncrypt("text", key), std::invalid_argument);
    // This text decodes to one whole block, which leaves the key length as the only reason to
    // refuse it. A bad key is an invalid_argument, while bad text is a runtime_error.
    EXPECT_THROW(IOHelper::RijndaelDecrypt("AAAAAAAAAAAAAAAAAAAAAA==", key), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(Lengths, KeyLengths, ::testing::Values(0u, 16u, 31u, 33u));

// Long texts are deciphered a piece at a time (24576 bytes, the last 16 of which wait for the next
// piece's check): a character across that boundary, faults just before it and far from the start,
// and a cut character at the very end must read as in a short text.
TEST(Cipher, LongTextsReadAsShortOnes) {
    std::string mixed;
    // The running number makes every stretch different, so a piece that is lost, repeated or
    // swapped changes the result.
    for (int i = 0; mixed.size() < 200000; ++i) mixed += (i % 7 == 0 ? "说" : "ab") + std::to_string(i);
    // The last 16 bytes of the first piece are held back, which puts the boundary at 24576 - 16 =
    // 24560. The character has one byte before it and two after it.
    const std::string across = std::string(24559, 'a') + "说" + mixed;  // bytes 24559..24561
    EXPECT_EQ(IOHelper::RijndaelDecrypt(IOHelper::RijndaelEncrypt(across, KeyA), KeyA), across);

    const std::string R = "\xEF\xBF\xBD";  // U+FFFD
    // A lone continuation byte sits at 24558, just before the boundary, and an impossible byte
    // comes near the end. The final "z" shows that reading goes on after a fault.
    const std::string faults = std::string(24558, 'a') + "\x80" + mixed + "\xFF" + "z";
    EXPECT_EQ(IOHelper::RijndaelDecrypt(IOHelper::RijndaelEncrypt(faults, KeyA), KeyA),
              std::string(24558, 'a') + R + mixed + R + "z");

    // These are the first two bytes of a three-byte character. Together they become one
    // replacement character, not two.
    const std::string cut = mixed + "\xE4\xBD";
    EXPECT_EQ(IOHelper::RijndaelDecrypt(IOHelper::RijndaelEncrypt(cut, KeyA), KeyA), mixed + R);
}

// A fault in the Base64 of a long text is said as in a short one, wherever it lies, and a good
// text deciphered with another key still fails on its padding.
TEST(Cipher, LongTextFaultsAreTheShortTextOnes) {
    const std::string cipher = IOHelper::RijndaelEncrypt(std::string(100000, 'x'), KeyA);
    // 24576 bytes are 32768 Base64 characters, so 32767 and 32768 are the last character of the
    // first piece and the first of the second. The position three from the end still holds data,
    // since this text ends in a single "=".
    for (size_t at : {size_t(5), size_t(32767), size_t(32768), cipher.size() - 3}) {
        std::string bad = cipher;
        bad[at] = '!';
        try {
            IOHelper::RijndaelDecrypt(bad, KeyA);
            ADD_FAILURE() << "no fault at " << at;
        } catch (const std::runtime_error& e) {
            // The exact message matters: a padding error caused by the damaged character would
            // also be a runtime_error.
            EXPECT_STREQ(e.what(), "the text is not valid Base64 (a character outside the alphabet)") << at;
        }
    }
    try {
        IOHelper::RijndaelDecrypt(cipher, KeyB);
        ADD_FAILURE() << "another key read the text";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "padding is invalid and cannot be removed");
    }
}

class MalformedBase64 : public ::testing::TestWithParam<const char*> {};

TEST_P(MalformedBase64, IsRefused) {
    EXPECT_THROW(IOHelper::RijndaelDecrypt(GetParam(), KeyA), std::runtime_error);
}

// The cases are an empty text, lengths that are no multiple of four, a character outside the
// alphabet, too many "=", a "=" in the middle, and "-", which belongs to the URL-safe alphabet.
// Empty input is an error because even an empty plain text enciphers to 24 characters.
INSTANTIATE_TEST_SUITE_P(Texts, MalformedBase64,
                         ::testing::Values("", "abc", "AAAAAAAAAAAAAAAAAAAAAA=", "AAAAAAAAAAAAAAAAAAAAAA!=",
                                           "AAAAAAAAAAAAAAAAAAAAA===", "AAAAAAAAAAA=AAAAAAAAAAA=",
                                           "-AAAAAAAAAAAAAAAAAAAAAA="));

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::string text;
    friend void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }
};

class InvalidUtf8 : public ::testing::TestWithParam<Utf8Case> {};

// Enciphering takes the bytes as they are, so broken UTF-8 reaches the reader, which replaces it
// instead of throwing.
TEST_P(InvalidUtf8, BecomesReplacementCharacters) {
    std::string cipher = IOHelper::RijndaelEncrypt(GetParam().bytes, KeyA);
    EXPECT_EQ(IOHelper::RijndaelDecrypt(cipher, KeyA), GetParam().text);
}

const std::string R = "\xEF\xBF\xBD";  // U+FFFD
// A cut character counts as one fault as far as its bytes were valid, so E4 BD gives one
// replacement. Where the second byte is already impossible, each byte counts alone: C0 AF gives
// two, ED A0 80 three and F4 90 80 80 four.
INSTANTIATE_TEST_SUITE_P(Bytes, InvalidUtf8,
                         ::testing::Values(Utf8Case{"Valid", "a\xE4\xBD\xA0\xF0\x9F\x98\x80",
                                                    "a\xE4\xBD\xA0\xF0\x9F\x98\x80"},
                                           Utf8Case{"StrayByte",
                                                    "a\xFF"
                                                    "b",
                                                    "a" + R + "b"},
                                           Utf8Case{"CutAtTheEnd", "a\xE4\xBD", "a" + R},
                                           Utf8Case{"CutInside",
                                                    "\xE4\xBD"
                                                    "b",
                                                    R + "b"},
                                           Utf8Case{"Overlong", "\xC0\xAF", R + R},
                                           Utf8Case{"Surrogate", "\xED\xA0\x80", R + R + R},
                                           Utf8Case{"AboveUnicode", "\xF4\x90\x80\x80", R + R + R + R}),
                         [](const auto& info) { return std::string(info.param.name); });

// Cross-check against the OpenSSL command line with the same key.
bool HaveOpenssl() {
    // The shell's exit status is 0 only when it finds the command.
    return std::system("command -v openssl >/dev/null 2>&1") == 0;
}

std::string Hex(const std::string& key) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    // The bytes must be unsigned: a negative char would be shifted to a negative index into
    // digits.
    for (unsigned char c : key) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// The key goes in as hex, two digits per byte, and -A keeps the Base64 on one line. The quotes
// allow blanks in the path, but the path must not contain a single quote itself.
std::string OpensslEncipher(const std::filesystem::path& plainFile, const std::string& key) {
    std::string command =
        "openssl enc -aes-256-ecb -K " + Hex(key) + " -base64 -A -in '" + plainFile.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run openssl");
    std::string out;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    // The exit status is known only here. Without this check a failed command would look like a
    // wrong cipher text.
    if (pclose(pipe) != 0) throw std::runtime_error("openssl failed");
    return out;
}

class OpensslCrossCheck : public tabletest::TableTest {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once, so the base class is not set up and the test body
        // does not run.
        if (!HaveOpenssl()) GTEST_SKIP() << "no openssl command";
        TableTest::SetUp();
    }
    std::filesystem::path PlainFile(const std::string& bytes) {
        std::filesystem::path file = root() / "plain.bin";
        // The unnamed stream is closed at the end of this statement, so the bytes are on disk
        // before openssl opens the file. Binary mode keeps them unchanged.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
};

TEST_F(OpensslCrossCheck, SameCipherTextBothWays) {
    for (std::string plain :
         {std::string(), std::string("0123456789abcdef"), std::string("伤害 +15%~暴击")}) {
        std::string theirs = OpensslEncipher(PlainFile(plain), KeyA);
        // A line break after the cipher text is cut for the comparison, but the text deciphered
        // below keeps it.
        std::string line = theirs.substr(0, theirs.find('\n'));
        EXPECT_EQ(IOHelper::RijndaelEncrypt(plain, KeyA), line);
        EXPECT_EQ(IOHelper::RijndaelDecrypt(theirs, KeyA), plain);
    }
}

TEST_F(OpensslCrossCheck, TableEncipheredByOpensslReadsBack) {
    // ReadItemTable takes no key, so the one used by openssl has to be set beforehand.
    IOHelperTestAccess::SetTableKey(KeyB);
    WriteResource("DataTable/C_Item",
                  OpensslEncipher(std::string(LD_TEST_CONTENT_DIR) + "/data/C_Item.tsv", KeyB));
    tables.ReadItemTable();
    EXPECT_TRUE(log.errors.empty());
    ASSERT_NE(DataTables::GetItemData(201), nullptr);
    EXPECT_EQ(DataTables::GetItemData(201)->m_Icon, "UI/Icon/Item/SilverKey");
    EXPECT_EQ(DataTables::GetItemData(201)->m_MaxNum, 99);
    EXPECT_EQ(ItemData::ItemList, (std::vector<int>{1, 201}));
}

// A stand-in for a saved record.
struct Probe {
    int Gold = 0;
    std::string Name;
};

void to_json(nlohmann::ordered_json& j, const Probe& p) {
    // ordered_json keeps the members in this order, and the test that compares the stored text
    // exactly relies on it.
    j = {{"Gold", p.Gold}, {"Name", p.Name}};
}
void from_json(const nlohmann::ordered_json& j, Probe& p) {
    // Defaults let a record without some members load, as the one holding only "Gold" does.
    p.Gold = j.value("Gold", 0);
    p.Name = j.value("Name", std::string());
}

class SaveFiles : public tabletest::TableTest {
protected:
    std::string Path(const std::string& name) { return (root() / name).string(); }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(SaveFiles, ShorterRecordLeavesNoOldBytes) {
    std::string file = Path("GameDataNew.sav");
    // The first record is much longer than the second, so a write that did not cut the file would
    // leave the old tail behind.
    IOHelper::SetData(file, Probe{123456789, std::string(200, 'x')}, true);
    IOHelper::SetData(file, Probe{7, "ab"}, true);
    // Compares the raw file bytes, since reading the record back might not show what follows it.
    EXPECT_EQ(Read(file), IOHelper::EncryptSaveText("{\"Gold\":7,\"Name\":\"ab\"}", true));
    Probe back = IOHelper::GetData<Probe>(file, true);
    EXPECT_EQ(back.Gold, 7);
    EXPECT_EQ(back.Name, "ab");
}

TEST_F(SaveFiles, LeadingByteOrderMarkIsSkipped) {
    std::string file = Path("GameDataNew.sav");
    // The marker is three bytes in front of the enciphered text and not part of it, so it has to
    // be dropped before deciphering.
    std::ofstream(file, std::ios::binary)
        << "\xEF\xBB\xBF" << IOHelper::EncryptSaveText("{\"Gold\":5}", true);
    EXPECT_EQ(IOHelper::GetData<Probe>(file, true).Gold, 5);
}

TEST_F(SaveFiles, DamagedOrMissingFilesFail) {
    std::string file = Path("GameDataNew.sav");
    // Nothing has been written yet: a missing file throws and does not give a default record.
    EXPECT_THROW(IOHelper::GetData<Probe>(file, true), std::runtime_error);
    std::ofstream(file, std::ios::binary) << IOHelper::EncryptSaveText("not json", true);
    // The text deciphers correctly and fails only in the JSON parser, whose exceptions are not
    // runtime_errors; hence the wider type.
    EXPECT_THROW(IOHelper::GetData<Probe>(file, true), std::exception);
    std::ofstream(file, std::ios::binary) << "AAAA";
    // As Base64, four characters are just 3 bytes, less than one cipher block.
    EXPECT_THROW(IOHelper::GetData<Probe>(file, true), std::runtime_error);
}

TEST_F(SaveFiles, FileHelpers) {
    // Two levels, so the missing parent folder has to be created as well.
    std::string folder = Path("Save/Deep");
    IOHelper::CreateDirectory(folder);
    IOHelper::CreateDirectory(folder);  // already there
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    std::string file = folder + "/GameData1.sav";
    EXPECT_FALSE(IOHelper::IsFileExists(file));
    // A folder exists but does not count as a file.
    EXPECT_FALSE(IOHelper::IsFileExists(folder));
    EXPECT_FALSE(IOHelper::IsFileExists(""));
    std::ofstream(file) << "x";
    EXPECT_TRUE(IOHelper::IsFileExists(file));
    IOHelper::DleteFile(file);
    EXPECT_FALSE(IOHelper::IsFileExists(file));
    // Deleting a file that is already gone is not an error, so callers need not check first.
    EXPECT_NO_THROW(IOHelper::DleteFile(file));
}

TEST_F(SaveFiles, MissingTableResourceFails) {
    EXPECT_THROW(IOHelper::GetTableData("DataTable/C_Nothing"), std::runtime_error);
    WriteResource("DataTable/C_Bom", "\xEF\xBB\xBF" + IOHelper::EncryptTableText("1\tx\r\n"));
    // The marker is removed, but the line break stays as stored; splitting into rows is not done
    // at this level.
    EXPECT_EQ(IOHelper::GetTableData("DataTable/C_Bom"), "1\tx\r\n");
}

}  // namespace
