// tablecrypt: enciphers a designer table source into a game resource, or deciphers a resource
// (or, with --save, a save file) for inspection. Keys are the configured ones and never shown.
//
//   tablecrypt encipher <source.tsv> <resource.txt>
//   tablecrypt decipher [--save] <file> [<output>]     (standard output when no output is given)
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/IOHelper.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::filesystem::path file(path);
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
}

// The game reads only rows ended by CR LF (or CR): catch the mistakes that lose rows silently.
void CheckSource(const std::string& text, const std::string& path) {
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        throw std::runtime_error(path + ": starts with a byte-order mark; save it as UTF-8 without one");
    if (text.empty()) return;
    if (text.find('\r') == std::string::npos)
        throw std::runtime_error(path + ": rows end in LF only; they must end in CR LF");
    if (text.back() != '\r' && text.back() != '\n')
        throw std::runtime_error(path + ": the last row has no line break, so it would not be read");
    if (text.back() == '\n' && (text.size() < 2 || text[text.size() - 2] != '\r'))
        throw std::runtime_error(path + ": the last row ends in LF only; it must end in CR LF");
}

int Encipher(const std::string& source, const std::string& resource) {
    std::string plain = ReadAll(source);
    CheckSource(plain, source);
    std::string cipher = IOHelper::EncryptTableText(plain);
    if (IOHelper::DecryptTableText(cipher) != plain)
        throw std::runtime_error(source + ": does not read back unchanged (is it valid UTF-8?)");
    WriteAll(resource, cipher);
    return 0;
}

int Decipher(const std::string& file, bool save, const std::string& output) {
    std::string cipher = ReadAll(file);
    if (cipher.rfind("\xEF\xBB\xBF", 0) == 0) cipher.erase(0, 3);
    std::string plain = save ? IOHelper::DecryptSaveText(cipher, true) : IOHelper::DecryptTableText(cipher);
    if (output.empty())
        std::cout << plain;
    else
        WriteAll(output, plain);
    return 0;
}

int Usage() {
    std::cerr << "usage: tablecrypt encipher <source.tsv> <resource.txt>\n"
                 "       tablecrypt decipher [--save] <file> [<output>]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 3 && args[0] == "encipher") return Encipher(args[1], args[2]);
        if (!args.empty() && args[0] == "decipher") {
            bool save = args.size() > 1 && args[1] == "--save";
            size_t first = save ? 2 : 1;
            if (args.size() == first + 1) return Decipher(args[first], save, "");
            if (args.size() == first + 2) return Decipher(args[first], save, args[first + 1]);
        }
        return Usage();
    } catch (const std::exception& e) {
        std::cerr << "tablecrypt: " << e.what() << "\n";
        return 1;
    }
}
