#pragma once
#include <set>
#include <string>

class EnemyController;

// Says each fault of an enemy's parts once a run: a missing weapon row, a template without the
// armour part or gun its behaviour needs. The enemy plays on without that piece.
class EnemyPartLog {
public:
    // Logs `line` as an error unless `key` was said already.
    static void Report(const std::string& key, const std::string& line);
    // Reports that the enemy's template lacks `what` ("an armour part", "a gun").
    static void Missing(const EnemyController& enemy, const std::string& what);
    static void ResetStatics() { said_.clear(); }

private:
    inline static std::set<std::string> said_;
};
