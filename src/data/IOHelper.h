#pragma once
#include <nlohmann/json.hpp>
#include <string>

// File helpers and the one text cipher: UTF-8 text, AES-256-ECB with PKCS #7 padding, Base64.
// The designer tables and the save files share it and differ only in their key. Every failure is
// thrown (std::runtime_error) to the caller; nothing is caught or logged here.
class IOHelper {
public:
    static bool IsFileExists(const std::string& fileName);
    static void DleteFile(const std::string& fileName);        // a missing file is no error
    static void CreateDirectory(const std::string& fileName);  // with missing parents

    // The deciphered text of a built-in text resource ("DataTable/C_Hero"), with the table key.
    static std::string GetTableData(const std::string& fileName);

    // A record as enciphered compact JSON: the save key when isNew, else the legacy save key.
    template <class T>
    static void SetData(const std::string& fileName, const T& pObject, bool isNew) {
        WriteCipherText(fileName, SerializeObject(pObject), isNew);
    }
    template <class T>
    static T GetData(const std::string& fileName, bool isNew) {
        return DeserializeObject<T>(ReadCipherText(fileName, isNew));
    }

    // OpenSSL sets itself up on its first use; calling this before the first frame moves that
    // cost out of the busiest start-up frame. Safe to call more than once.
    static void PrepareCipher();

    // pKey must be exactly 32 bytes.
    static std::string RijndaelEncrypt(const std::string& pString, const std::string& pKey);
    static std::string RijndaelDecrypt(const std::string& pString, const std::string& pKey);

    template <class T>
    static std::string SerializeObject(const T& pObject) {
        nlohmann::ordered_json json = pObject;
        return json.dump();
    }
    template <class T>
    static T DeserializeObject(const std::string& pString) {
        return nlohmann::ordered_json::parse(pString).get<T>();
    }

    // The ciphers under the configured keys, for the build tool and the save file.
    static std::string EncryptTableText(const std::string& plain);
    static std::string DecryptTableText(const std::string& cipher);
    static std::string EncryptSaveText(const std::string& plain, bool isNew);
    static std::string DecryptSaveText(const std::string& cipher, bool isNew);
    // Whole-file enciphered text; the write replaces the file atomically.
    static void WriteCipherText(const std::string& fileName, const std::string& plain, bool isNew);
    static std::string ReadCipherText(const std::string& fileName, bool isNew);

    // The configured keys again.
    static void ResetStatics();

private:
    friend struct IOHelperTestAccess;
    // Tables are enciphered with this key instead; empty restores the configured one.
    static void SetTableKey(const std::string& key);
    // The legacy save file is read with this key (a build may have none); empty restores the
    // configured one.
    static void SetLegacySaveKey(const std::string& key);
};
