#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Finds the mutable statics of the game and the engine and holds them against the "Process-wide
// state" table of docs/ARCHITECTURE.md. A mutable static is
// - a `static` (or `inline static`) data member,
// - a function-local `static` variable,
// - a variable at namespace scope (static or not),
// that is neither `const` nor `constexpr`. Its owner is the class it is declared in (nested ones
// joined with `::`), or for one outside any class the file's name ("Log.cpp": `Log`; the part before
// an underscore counts too: "Global_Sound.cpp": `Global`). The table lists it as `Owner::name` in
// backticks; `Owner::*` lists every static of the owner.
namespace staticcheck {

struct Static {
    std::string file;   // repository-relative, '/' separated
    int line = 0;       // 1-based, where the declaration starts
    std::string owner;  // "PlayerDataSave::WeaponInfo", or the file's name outside a class
    std::string name;

    bool operator==(const Static&) const = default;
};

// Every mutable static of one file; `path` is repository-relative ("src/ui/ErrorMsg.cpp").
std::vector<Static> FindStatics(std::string_view path, std::string_view text);

// The `Owner::name` entries in backticks of the "## Process-wide state" section of a markdown text.
std::set<std::string> ListedNames(std::string_view markdown);

// Whether the table lists the static (by its owner, or for one outside a class by either file name).
bool IsListed(const Static& s, const std::set<std::string>& listed);

// Every mutable static under `root`/src and `root`/engine that `root`/docs/ARCHITECTURE.md does not
// list, in path order.
std::vector<Static> CheckTree(const std::filesystem::path& root);

// "src/ui/X.cpp:12: `X::count` is a mutable static missing from the Process-wide state table"
std::string Describe(const Static& s);

}  // namespace staticcheck
