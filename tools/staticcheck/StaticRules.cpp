/*
 * Blanks what is not code, then splits the rest into statements at `{`, `}` and `;` and picks out
 * the variables that are mutable statics. FindStatics runs Blank before Scanner, since the scanner
 * takes every brace and semicolon it meets as real. Scanner keeps a stack of open scopes and hands
 * each statement head to ParseHead, which works on words and punctuation, not on a full grammar.
 * CheckTree joins the halves: it reads the listed names from the architecture document, scans the
 * files that layercheck::SourceFiles returns, and keeps the statics IsListed does not find.
 */
#include "StaticRules.h"

#include "LayerRules.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>

namespace staticcheck {
namespace {

// The text with comments, literals and preprocessor lines blanked; newlines stay, so offsets keep
// their line numbers.
std::string Blank(std::string_view in) {
    // Tests read `in` while blanks go to the copy `out`, so an erased character still steers the
    // scan. Both keep the same length.
    std::string out(in);
    size_t i = 0;
    bool lineStart = true;
    auto blank = [&](size_t from, size_t to) {
        // The bound on `out.size()` matters: the literal loop below steps two characters over a
        // backslash, so an escape at the very end of the text puts `to` past it.
        for (size_t k = from; k < to && k < out.size(); ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    while (i < in.size()) {
        const char c = in[i];
        // Only a `#` that is first on its line, spaces aside, opens a directive. Directives go
        // whole because a macro body may hold braces or semicolons that would upset the scope
        // stack.
        if (lineStart && c == '#') {  // a directive, with its continuation lines
            size_t end = i;
            while (end < in.size() && (in[end] != '\n' || (end > 0 && in[end - 1] == '\\'))) ++end;
            blank(i, end);
            i = end;
            continue;
        }
        if (c == '\n') {
            lineStart = true;
            ++i;
            continue;
        }
        if (!std::isspace(static_cast<unsigned char>(c))) lineStart = false;
        if (c == '/' && i + 1 < in.size() && in[i + 1] == '/') {
            const size_t end = std::min(in.find('\n', i), in.size());
            blank(i, end);
            i = end;
        } else if (c == '/' && i + 1 < in.size() && in[i + 1] == '*') {
            const size_t close = in.find("*/", i + 2);
            const size_t end = close == std::string_view::npos ? in.size() : close + 2;
            blank(i, end);
            i = end;
        } else if (c == 'R' && i + 1 < in.size() && in[i + 1] == '"' &&
                   (i == 0 || !(std::isalnum(static_cast<unsigned char>(in[i - 1])) || in[i - 1] == '_'))) {
            const size_t open = in.find('(', i + 2);
            // For `R"x(a)x"` the delimiter is `)x"`, so quotes and lone parentheses inside the
            // literal do not end it. With no opening parenthesis the rest of the text is blanked.
            const std::string delim = ")" + std::string(in.substr(i + 2, open - i - 2)) + "\"";
            const size_t close = open == std::string_view::npos ? open : in.find(delim, open);
            const size_t end = close == std::string_view::npos ? in.size() : close + delim.size();
            blank(i + 1, end);
            // One quote mark stands in for the whole literal; the `R` must go, or Words would
            // report it as a word.
            out[i] = '"';
            i = end;
        } else if (c == '"' ||
                   (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(in[i - 1]))))) {
            // An apostrophe right after a hex digit does not get here, so `1'000` stays a number.
            // The loop also stops at a newline, which keeps an unclosed quote from blanking the
            // following lines.
            size_t end = i + 1;
            while (end < in.size() && in[end] != c && in[end] != '\n') end += in[end] == '\\' ? 2 : 1;
            blank(i + 1, end);
            i = end + 1;
        } else {
            ++i;
        }
    }
    return out;
}

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Punctuation only separates: `std::string name` gives `std`, `string`, `name`.
std::vector<std::string> Words(std::string_view s) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < s.size()) {
        if (IsWordChar(s[i])) {
            size_t end = i;
            while (end < s.size() && IsWordChar(s[end])) ++end;
            words.emplace_back(s.substr(i, end - i));
            i = end;
        } else {
            ++i;
        }
    }
    return words;
}

std::string_view Trim(std::string_view s) {
    const size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    const size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Drops leading access labels and attributes.
std::string_view StripLead(std::string_view s) {
    // Repeats until nothing is dropped, since labels and attributes can follow each other, as in
    // `public: [[maybe_unused]] static int n`. The result is a view into the caller's text, and
    // Judge relies on that to count lines.
    for (;;) {
        s = Trim(s);
        bool changed = false;
        for (std::string_view label : {"public", "private", "protected"}) {
            if (s.starts_with(label)) {
                const std::string_view rest = Trim(s.substr(label.size()));
                if (rest.starts_with(":") && !rest.starts_with("::")) {
                    s = rest.substr(1);
                    changed = true;
                }
            }
        }
        if (s.starts_with("[[")) {
            const size_t close = s.find("]]");
            if (close == std::string_view::npos) return s;
            s = s.substr(close + 2);
            changed = true;
        }
        if (!changed) return s;
    }
}

// Decides which variables Judge counts. Code is the fallback: function bodies, control blocks,
// lambdas and braced initializers.
enum class Scope { Namespace, Class, Enum, Code };

struct Frame {
    Scope scope;
    std::string name;  // a class's
};

struct Declaration {
    bool isStatic = false;
    bool isConst = false;
    bool isFunction = false;
    bool qualified = false;  // the name has `::`: a member defined outside its class
    std::string name;
};

// Whether the object named `name` in `head` is const: `const T x`, `T const x`, `T* const x`, but
// not `const T* x` (the pointer itself can change) and not a `const` inside template arguments.
bool IsConstObject(std::string_view head, std::string_view name) {
    // Only the words between the last `*` and the name matter. `const T* x` leaves nothing there,
    // so it is mutable; `T* const x` leaves `const`. With no `*`, the whole type is searched, so
    // `const T x` and `T const x` both match.
    const size_t at = head.rfind(name);
    std::string type;
    int angle = 0;
    for (char c : head.substr(0, at == std::string_view::npos ? head.size() : at)) {
        if (c == '<')
            ++angle;
        else if (c == '>' && angle > 0)
            --angle;
        else if (angle == 0)
            type += c;
    }
    const size_t star = type.rfind('*');
    const std::vector<std::string> words = Words(star == std::string::npos ? type : type.substr(star + 1));
    return std::find(words.begin(), words.end(), "const") != words.end();
}

// What a statement head (up to its `;`, `=` or `{`) declares, when it declares a variable.
std::optional<Declaration> ParseHead(std::string_view head) {
    head = StripLead(head);
    if (head.empty()) return std::nullopt;
    const std::vector<std::string> words = Words(head);
    // A declaration needs at least a type and a name, so `x` from `x = 5` or a call such as
    // `Run()` ends here.
    if (words.size() < 2) return std::nullopt;
    for (std::string_view skip :
         {"using",     "typedef",  "template",      "friend",  "class", "struct", "union", "enum",
          "namespace", "return",   "static_assert", "extern",  "goto",  "delete", "throw", "co_return",
          "co_yield",  "operator", "case",          "default", "else",  "do"})
        if (words[0] == skip) return std::nullopt;
    Declaration d;
    for (const std::string& w : words) {
        if (w == "static") d.isStatic = true;
        if (w == "constexpr" || w == "consteval") d.isConst = true;
    }
    // Must come before the parenthesis search: in `bool operator<(...)` the `<` would count as an
    // open angle bracket and hide the parameter list. It also catches `T& operator=(...)`, which
    // HeadBeforeAssign cuts to `T& operator`.
    if (std::find(words.begin(), words.end(), "operator") != words.end()) d.isFunction = true;
    // The first parenthesis outside template arguments: a function's parameters, unless it opens a
    // pointer declarator `(*name)`.
    int angle = 0;
    size_t declEnd = head.size();
    for (size_t i = 0; i < head.size(); ++i) {
        const char c = head[i];
        if (c == '<')
            ++angle;
        else if (c == '>' && angle > 0)
            --angle;
        else if (c == '(' && angle == 0) {
            const std::string_view rest = Trim(head.substr(i + 1));
            if (rest.starts_with("*") || rest.starts_with("&")) {
                // For `void (*cb)(int)` this steps past the `*` and reads `cb`. The name is then
                // set, so the search from the end of the head is skipped.
                size_t k = head.find_first_of("*&", i) + 1;
                while (k < head.size() && !IsWordChar(head[k])) ++k;
                size_t e = k;
                while (e < head.size() && (IsWordChar(head[e]) || head[e] == ':')) ++e;
                d.name = std::string(head.substr(k, e - k));
                declEnd = 0;
            } else {
                d.isFunction = true;
            }
            break;
        }
    }
    if (d.isFunction) return d;
    if (d.name.empty()) {
        std::string_view decl = Trim(head.substr(0, declEnd));
        while (decl.ends_with("]")) {  // array bounds
            const size_t open = decl.rfind('[');
            if (open == std::string_view::npos) break;
            decl = Trim(decl.substr(0, open));
        }
        // The name is the last run of word characters and colons: `static int grid[3][4]` has lost
        // its bounds by now and gives `grid`, and `int Foo::count` gives `Foo::count`.
        size_t e = decl.size();
        size_t b = e;
        while (b > 0 && (IsWordChar(decl[b - 1]) || decl[b - 1] == ':')) --b;
        if (b == e) return std::nullopt;
        d.name = std::string(decl.substr(b, e - b));
        // A bare type and no name ("int", "Foo") is no declaration.
        const std::string_view before = Trim(decl.substr(0, b));
        if (before.empty()) return std::nullopt;
        // What precedes the name has to look like the end of a type. This rejects expressions:
        // `a.b` leaves `a.` and `i += 1` leaves `i +=`.
        const char last = before.back();
        if (!(IsWordChar(last) || last == '>' || last == '*' || last == '&')) return std::nullopt;
    }
    if (!d.isConst) d.isConst = IsConstObject(head, d.name);
    // `Foo::count` becomes `count` with `qualified` set, which tells Judge that this is a member's
    // definition.
    if (d.name.find("::") != std::string::npos) {
        d.qualified = true;
        d.name = d.name.substr(d.name.rfind("::") + 2);
    }
    if (d.name.empty() || std::isdigit(static_cast<unsigned char>(d.name[0]))) return std::nullopt;
    for (std::string_view kw :
         {"const", "override", "final", "noexcept", "default", "delete", "nullptr", "true", "false", "this"})
        if (d.name == kw) return std::nullopt;
    return d;
}

// The head of a statement: the text before its first top-level `=`.
std::string_view HeadBeforeAssign(std::string_view stmt) {
    // The depths keep default arguments whole: neither `void f(int n = 1)` nor `template <class T
    // = int>` is cut at its `=`.
    int paren = 0, angle = 0;
    for (size_t i = 0; i < stmt.size(); ++i) {
        const char c = stmt[i];
        if (c == '(')
            ++paren;
        else if (c == ')')
            --paren;
        else if (c == '<')
            ++angle;
        else if (c == '>' && angle > 0)
            --angle;
        else if (c == '=' && paren == 0 && angle == 0) {
            // Looks at both neighbours, so neither half of `==` counts, nor the `=` of `!=` or of
            // a compound assignment such as `+=`.
            const bool comparison =
                (i + 1 < stmt.size() && stmt[i + 1] == '=') ||
                (i > 0 && std::string_view("=!<>+-*/%&|^").find(stmt[i - 1]) != std::string_view::npos);
            if (!comparison) return stmt.substr(0, i);
        }
    }
    return stmt;
}

// The head leaves out the `=` itself, so it is shorter than the statement exactly when an
// assignment was found.
bool HasTopLevelAssign(std::string_view stmt) {
    return HeadBeforeAssign(stmt).size() != stmt.size();
}

// Cuts at the first dot of the stem as well: `Log.cpp` and `Log.test.cpp` both give `Log`.
std::string FileOwner(std::string_view path) {
    const std::string stem = std::filesystem::path(std::string(path)).stem().string();
    return stem.substr(0, stem.find('.'));
}

// A single pass over blanked text. It holds the path and text without copying them, so both must
// outlive it, and Run moves the results out, so an instance serves one call.
class Scanner {
public:
    Scanner(std::string_view path, const std::string& text) : path_(path), text_(text) {}

    std::vector<Static> Run() {
        for (size_t i = 0; i < text_.size(); ++i) {
            const char c = text_[i];
            if (c == '{')
                Open(i);
            else if (c == '}')
                Close();
            else if (c == ';')
                EndStatement();
            else if (!consumed_ && !(stmt_.empty() && std::isspace(static_cast<unsigned char>(c)))) {
                // Leading whitespace is not stored, so this is the line of the statement's first
                // visible character. Newlines are counted below even while `consumed_` drops the
                // text.
                if (stmt_.empty()) stmtLine_ = line_;
                stmt_ += c;
            }
            if (c == '\n') ++line_;
        }
        return std::move(found_);
    }

private:
    Scope Current() const { return stack_.empty() ? Scope::Namespace : stack_.back().scope; }

    // Joins the named classes on the stack, outermost first. Unnamed classes add nothing, and the
    // result is empty outside any class.
    std::string Owner() const {
        std::string owner;
        for (const Frame& f : stack_)
            if (f.scope == Scope::Class && !f.name.empty()) owner += (owner.empty() ? "" : "::") + f.name;
        return owner;
    }

    // Records the statement's variable when it is a mutable static of its scope.
    void Judge(std::string_view stmt) {
        const Scope scope = Current();
        if (scope == Scope::Enum) return;
        const auto d = ParseHead(HeadBeforeAssign(stmt));
        if (!d || d->isFunction || d->isConst) return;
        bool counts = false;
        // A plain member or local belongs to one object or call, so `static` is required here. At
        // namespace scope a variable lasts for the whole program with or without it.
        if (scope == Scope::Class || scope == Scope::Code)
            counts = d->isStatic;
        else
            counts = !d->qualified;  // namespace scope: every variable, but not a member's definition
        if (!counts) return;
        std::string owner = Owner();
        // Also applies to a local static in a member function defined outside its class, because
        // no class is on the stack there.
        if (owner.empty()) owner = FileOwner(path_);
        // The declaration's own line: past any access label that opened the statement.
        const std::string_view head = StripLead(stmt);
        const int line =
            stmtLine_ + int(std::count(stmt.begin(), stmt.begin() + (head.data() - stmt.data()), '\n'));
        found_.push_back({std::string(path_), line, owner, d->name});
    }

    void Open(size_t) {
        // The text gathered before the brace decides the kind of scope. After an initializer has
        // closed, that text is treated as empty and the brace opens a plain Code scope.
        const std::string_view stmt = StripLead(consumed_ ? std::string_view{} : std::string_view(stmt_));
        const std::vector<std::string> words = Words(stmt);
        Frame frame{Scope::Code, {}};
        if (std::find(words.begin(), words.end(), "namespace") != words.end() ||
            (!words.empty() && words[0] == "extern")) {
            frame.scope = Scope::Namespace;
        } else if (!words.empty() && words[0] == "enum") {
            frame.scope = Scope::Enum;
        } else if (IsClassHead(words, stmt)) {
            frame.scope = Scope::Class;
            frame.name = ClassName(words);
        } else if (!stmt.empty() && Current() != Scope::Enum) {
            // A variable with a braced initializer, or `= {...}` / `= [] {...}`.
            const auto d = ParseHead(HeadBeforeAssign(stmt));
            // Either test is enough: `x = {1, 2}` declares nothing but still needs its tail
            // skipped, while `int x{3}` has no `=`. A function head passes neither and just opens
            // a Code scope.
            if (HasTopLevelAssign(stmt) || (d && !d->isFunction)) {
                Judge(stmt);
                // Judge has to run before the push below, while Current() is still the scope of
                // the variable. The size saved is the one the stack returns to when this brace
                // closes.
                initDepth_.push_back(stack_.size());
            }
        }
        stack_.push_back(frame);
        stmt_.clear();
        consumed_ = false;
    }

    void Close() {
        if (!stack_.empty()) stack_.pop_back();
        stmt_.clear();
        consumed_ = false;
        // Compared after the pop. With `static int a[] = {1, 2};` at depth 1, Open saves 1 and the
        // stack grows to 2; the closing brace brings it back to 1, which matches. Inner braces
        // close at a greater depth and do not match the entry.
        if (!initDepth_.empty() && initDepth_.back() == stack_.size()) {
            initDepth_.pop_back();
            consumed_ = true;  // the rest up to `;` belongs to the initialized variable
        }
    }

    void EndStatement() {
        if (!consumed_ && !stmt_.empty()) Judge(stmt_);
        stmt_.clear();
        consumed_ = false;
    }

    static bool IsClassHead(const std::vector<std::string>& words, std::string_view stmt) {
        size_t i = 0;
        if (!words.empty() && words[0] == "template") {
            // Skip the template parameter list.
            const size_t close = stmt.find('>');
            if (close == std::string_view::npos) return false;
            const std::vector<std::string> rest = Words(stmt.substr(close + 1));
            return IsClassHead(rest, stmt.substr(close + 1));
        }
        // A parenthesis with no colon before it means a function that returns the type, as in
        // `struct Foo Make(int n) {`. A colon first means a base list, which may itself contain
        // parentheses.
        if (i < words.size() && (words[i] == "class" || words[i] == "struct" || words[i] == "union"))
            return stmt.find('(') == std::string_view::npos || stmt.find(':') < stmt.find('(');
        return false;
    }

    static std::string ClassName(const std::vector<std::string>& words) {
        for (size_t i = 1; i < words.size(); ++i) {
            const std::string& w = words[i];
            if (w == "final" || w == "alignas" || w == "public" || w == "private" || w == "protected") break;
            if (i + 1 == words.size() || words[i + 1] == "final" || words[i + 1] == "public" ||
                words[i + 1] == "private" || words[i + 1] == "protected" || words[i + 1] == "virtual")
                return w;
        }
        return words.size() > 1 ? words[1] : std::string{};
    }

    std::string_view path_;
    const std::string& text_;
    std::vector<Frame> stack_;
    std::vector<size_t> initDepth_;  // stack sizes at which an initializer brace opened
    std::string stmt_;
    int stmtLine_ = 1;
    int line_ = 1;
    bool consumed_ = false;
    std::vector<Static> found_;
};

// A file that cannot be opened gives an empty string, not an error. Without the architecture
// document, then, nothing is listed and CheckTree reports every static it finds.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// The blanked text needs a name of its own because Scanner keeps a reference to it during Run.
std::vector<Static> FindStatics(std::string_view path, std::string_view text) {
    const std::string blanked = Blank(text);
    return Scanner(path, blanked).Run();
}

std::set<std::string> ListedNames(std::string_view markdown) {
    std::set<std::string> names;
    size_t start = markdown.find("## Process-wide state");
    if (start == std::string_view::npos) return names;
    // The section runs to the next second-level heading or the end of the text. A `###` heading
    // does not end it, as the pattern wants a space after two signs.
    size_t end = markdown.find("\n## ", start + 1);
    if (end == std::string_view::npos) end = markdown.size();
    const std::string_view section = markdown.substr(start, end - start);
    size_t i = 0;
    while ((i = section.find('`', i)) != std::string_view::npos) {
        const size_t close = section.find('`', i + 1);
        if (close == std::string_view::npos) break;
        const std::string_view entry = section.substr(i + 1, close - i - 1);
        // Other code spans in the section, such as a file name or a phrase with spaces, are passed
        // over.
        if (entry.find("::") != std::string_view::npos && entry.find(' ') == std::string_view::npos)
            names.insert(std::string(entry));
        i = close + 1;
    }
    return names;
}

bool IsListed(const Static& s, const std::set<std::string>& listed) {
    std::vector<std::string> owners = {s.owner};
    // `Global_Sound` is also tried as `Global`. A leading underscore is not split, which would
    // leave an empty owner.
    if (const size_t us = s.owner.find('_'); us != std::string::npos && us > 0)
        owners.push_back(s.owner.substr(0, us));
    // For owner `Log` and name `level` the keys are `Log::level`, `Log::*` and
    // `engine::Log::level`; one match is enough. The `engine::` form has no wildcard.
    for (const std::string& owner : owners)
        for (const std::string& key :
             {owner + "::" + s.name, owner + "::*", "engine::" + owner + "::" + s.name})
            if (listed.count(key)) return true;
    return false;
}

std::vector<Static> CheckTree(const std::filesystem::path& root) {
    const std::set<std::string> listed = ListedNames(ReadAll(root / "docs" / "ARCHITECTURE.md"));
    std::vector<Static> missing;
    for (const std::string& file : layercheck::SourceFiles(root))
        for (Static& s : FindStatics(file, ReadAll(root / file)))
            if (!IsListed(s, listed)) missing.push_back(std::move(s));
    return missing;
}

// Prints `Owner::name` in backticks, a form ListedNames reads and IsListed matches, so it can be
// copied into the table as it stands.
std::string Describe(const Static& s) {
    return s.file + ":" + std::to_string(s.line) + ": `" + s.owner + "::" + s.name +
           "` is a mutable static missing from the Process-wide state table";
}

}  // namespace staticcheck
