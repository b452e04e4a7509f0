/*
 * Holds the tables that turn names into code: component and state behaviour types for templates,
 * and methods called as messages. Registrations fill the tables and lookups hand out pointers into
 * them, so entries are added but not removed. The field readers check the kind of each JSON value,
 * report a mismatch through the FieldContext and return false, which ends the building of a state
 * behaviour. A message goes from the send functions to a snapshot of an object's components, where
 * the receiver list of each concrete type is built on first use and cached.
 */
#include "engine/resource/TypeRegistry.h"

#include <cmath>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

#include "engine/anim/StateBehaviour.h"
#include "engine/core/Log.h"
#include "engine/resource/Resources.h"

namespace engine {
namespace {

// One table per kind of registered type, by name.
template <class Info>
using NamedTypes = std::map<std::string, Info, std::less<>>;

// A function-local static is built on first call, so registrations made while other source files
// initialise their statics find a ready table whatever the order.
NamedTypes<ComponentTypeInfo>& registry() {
    static NamedTypes<ComponentTypeInfo> r;
    return r;
}

NamedTypes<StateBehaviourTypeInfo>& stateBehaviours() {
    static NamedTypes<StateBehaviourTypeInfo> r;
    return r;
}

// The first registration of a name wins; a later one is logged and dropped, leaving the table as
// it was.
template <class Info>
bool AddNamed(NamedTypes<Info>& table, Info info, const char* kind) {
    if (table.count(info.name)) {
        Log::Error(std::string(kind) + " type registered twice: " + info.name);
        return false;
    }
    // The key is a separate copy, because info is moved into the table and keeps its own name.
    std::string name = info.name;
    table.emplace(std::move(name), std::move(info));
    return true;
}

// std::less<> lets the map compare a string_view directly, without building a string. Map nodes do
// not move, so the returned pointer stays good when more types are added.
template <class Info>
const Info* FindNamed(const NamedTypes<Info>& table, std::string_view name) {
    auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

// Hands ok back unchanged, so a caller can test, report and return in one statement.
bool Expect(bool ok, FieldContext& ctx, std::string_view name, const char* what) {
    if (!ok) ctx.Fail("field '" + std::string(name) + "' must be " + what);
    return ok;
}

// Reads exactly N numbers into consecutive floats. Values are written as they are checked, so [1,
// "x", 3] fails with out[0] already set to 1.
template <int N>
bool ReadFloats(const nlohmann::json& j, float* out, FieldContext& ctx, std::string_view name) {
    if (!j.is_array() || j.size() != N)
        return Expect(false, ctx, name, "a list of numbers of the right length");
    for (int i = 0; i < N; ++i) {
        if (!j[size_t(i)].is_number()) return Expect(false, ctx, name, "a list of numbers");
        out[i] = j[size_t(i)].get<float>();
    }
    return true;
}

}  // namespace

std::shared_ptr<const Template> TemplateRef::Load() const {
    return path.empty() ? nullptr : Resources::LoadTemplate(path);
}

bool TypeRegistry::AddInfo(ComponentTypeInfo info) {
    return AddNamed(registry(), std::move(info), "Component");
}

const ComponentTypeInfo* TypeRegistry::Find(std::string_view name) {
    return FindNamed(registry(), name);
}

std::vector<std::string> TypeRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [n, _] : registry()) out.push_back(n);
    return out;
}

// The object's component order decides: a subclass instance that comes earlier is returned before
// an exact match further on. An unregistered name gives null without looking at the components.
Component* TypeRegistry::FindComponent(const Object& object, std::string_view typeName) {
    const ComponentTypeInfo* info = Find(typeName);
    if (!info) return nullptr;
    for (const auto& c : object.components())
        if (c->typeName() == typeName || (info->isInstance && info->isInstance(*c))) return c.get();
    return nullptr;
}

// ---- animator state behaviours

bool TypeRegistry::AddStateBehaviourInfo(StateBehaviourTypeInfo info) {
    return AddNamed(stateBehaviours(), std::move(info), "State behaviour");
}

const StateBehaviourTypeInfo* TypeRegistry::FindStateBehaviour(std::string_view name) {
    return FindNamed(stateBehaviours(), name);
}

void TypeRegistry::NameStateBehaviour(StateBehaviour& b, const std::string& name) {
    b.typeName_ = name;
}

std::unique_ptr<StateBehaviour> TypeRegistry::CreateStateBehaviour(const nlohmann::json& j,
                                                                   FieldContext& ctx) {
    // Points at the string holding the type name in either form, so the checks below serve both.
    const nlohmann::json* type = j.is_string()                         ? &j
                                 : j.is_object() && j.contains("type") ? &j["type"]
                                                                       : nullptr;
    if (!type || !type->is_string()) {
        ctx.Fail("a state behaviour is a type name or an object with a \"type\"");
        return nullptr;
    }
    const std::string name = type->get<std::string>();
    const StateBehaviourTypeInfo* info = FindStateBehaviour(name);
    if (!info) {
        ctx.Fail("unknown state behaviour type '" + name + "'");
        return nullptr;
    }
    std::unique_ptr<StateBehaviour> b = info->create();
    // The plain string form carries no fields, so the behaviour keeps the values it was created
    // with.
    if (j.is_object())
        for (const auto& [key, value] : j.items()) {
            if (key == "type") continue;
            const StateFieldInfo* field = info->FindField(key);
            if (!field) {
                ctx.Fail("state behaviour " + name + " has no field '" + key + "'");
                return nullptr;
            }
            // Returning here destroys the partly filled behaviour, so a caller gets a complete one
            // or null.
            if (!field->set(*b, value, ctx)) return nullptr;
        }
    return b;
}

// ---- messages by name

namespace {

// The messages registered by one call for one type; isInstance also accepts its subclasses.
struct MessageSet {
    std::type_index type;
    std::function<bool(const Component&)> isInstance;
    std::vector<MessageInfo> messages;
};

struct MessageTables {
    std::list<MessageSet> sets;  // a list: the per-type lists below point into it
    // Receivers of one concrete type: its own set first, then those of its bases.
    std::unordered_map<std::type_index, std::vector<const MessageInfo*>> byType;
};

MessageTables& messageTables() {
    static MessageTables t;
    return t;
}

// Builds the list for the component's concrete type once, then serves it from the cache. If a type
// registers Hit and its base registers Hit and Die, the list holds the type's own Hit and the
// base's Die. A type without receivers caches an empty list.
const std::vector<const MessageInfo*>& ReceiversOf(const Component& c) {
    MessageTables& t = messageTables();
    // typeid on a reference to a polymorphic object gives its dynamic type, not Component.
    const std::type_index type(typeid(c));
    auto it = t.byType.find(type);
    if (it != t.byType.end()) return it->second;
    std::vector<const MessageInfo*> list;
    const auto addSet = [&list](const MessageSet& set) {
        for (const MessageInfo& m : set.messages) {
            bool shadowed = false;
            for (const MessageInfo* known : list) shadowed = shadowed || known->name == m.name;
            if (!shadowed) list.push_back(&m);
        }
    };
    for (const MessageSet& set : t.sets)
        if (set.type == type) addSet(set);
    // Matching bases are taken in registration order, so when two of them share a name, the one
    // registered first answers.
    for (const MessageSet& set : t.sets)
        if (set.type != type && set.isInstance(c)) addSet(set);
    // The reference survives later insertions into the map, but not the clear in AddFor. The
    // MessageInfo pointers inside survive both, since they point into sets.
    return t.byType.emplace(type, std::move(list)).first->second;
}

}  // namespace

MessageArg::MessageArg(float v) : floatValue(v) {
    // Out-of-range floats have no int value; keep 0 rather than overflow.
    constexpr float kIntLimit = 2147483520.f;  // the largest float below 2^31
    // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2. 3e9, infinity and NaN give 0.
    intValue = std::isfinite(v) && std::fabs(v) <= kIntLimit ? int(v) : 0;
}

// The constant true result lets a registration be written as the initialiser of a static bool.
bool MessageRegistry::AddFor(std::type_index type, std::function<bool(const Component&)> isInstance,
                             std::vector<MessageInfo> messages) {
    MessageTables& t = messageTables();
    t.sets.push_back(MessageSet{type, std::move(isInstance), std::move(messages)});
    t.byType.clear();  // a new set may answer for types seen before
    return true;
}

const MessageInfo* MessageRegistry::Find(const Component& component, std::string_view name) {
    for (const MessageInfo* m : ReceiversOf(component))
        if (m->name == name) return m;
    return nullptr;
}

// Counts components, not methods: Find returns one receiver at most for each. A component added by
// a receiver is not in the snapshot and does not get this message.
int DeliverMessage(Object& target, std::string_view name, const MessageArg& arg) {
    if (!target.activeInHierarchy()) return 0;
    // A receiver may add or remove components: walk a snapshot and skip what is gone.
    std::vector<Handle<Component>> snapshot;
    snapshot.reserve(target.components().size());
    for (const auto& c : target.components()) snapshot.emplace_back(c.get());
    int answered = 0;
    for (const auto& h : snapshot) {
        Component* c = h.Get();
        if (!c) continue;
        if (const MessageInfo* m = MessageRegistry::Find(*c, name)) {
            m->call(*c, arg);
            ++answered;
        }
    }
    return answered;
}

// The lock guards only the set of names and is released before logging. The name is stored first,
// so threads reporting it together log it once.
void ReportUnansweredMessage(std::string_view name) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> reported;
    {
        std::lock_guard lock(mutex);
        if (reported.count(name)) return;
        reported.emplace(name);
    }
    Log::Error("Message '" + std::string(name) + "' has no receiver");
}

bool SendMessage(Object& target, std::string_view name, const MessageArg& arg) {
    if (DeliverMessage(target, name, arg) > 0) return true;
    ReportUnansweredMessage(name);
    return false;
}

// The walk does not stop at the first answer. An inactive object adds 0 and the walk goes on to
// its parent. The handle turns null if a receiver destroys the next object, which ends the loop.
bool SendMessageUpwards(Object& target, std::string_view name, const MessageArg& arg) {
    int answered = 0;
    Handle<Object> next(&target);
    while (Object* o = next.Get()) {
        next = o->parent();  // taken first: a receiver may move the object
        answered += DeliverMessage(*o, name, arg);
    }
    if (answered == 0) ReportUnansweredMessage(name);
    return answered > 0;
}

namespace fields {

// Numbers count as switches too: 0 and 0.0 are false, 2 and 0.5 are true. Text such as "true" is
// refused.
bool Read(const nlohmann::json& j, bool& out, FieldContext& ctx, std::string_view name) {
    if (j.is_boolean())
        out = j.get<bool>();
    else if (j.is_number_integer())
        out = j.get<int64_t>() != 0;
    else if (j.is_number_float())  // an animation curve drives a switch: on while not 0
        out = j.get<double>() != 0;
    else
        return Expect(false, ctx, name, "true or false");
    return true;
}

// A number written with a decimal point is refused even when it is whole: 3 passes, 3.0 does not.
bool Read(const nlohmann::json& j, int& out, FieldContext& ctx, std::string_view name) {
    if (!Expect(j.is_number_integer(), ctx, name, "a whole number")) return false;
    out = j.get<int>();
    return true;
}

bool Read(const nlohmann::json& j, int64_t& out, FieldContext& ctx, std::string_view name) {
    if (!Expect(j.is_number_integer(), ctx, name, "a whole number")) return false;
    out = j.get<int64_t>();
    return true;
}

// Whole numbers are accepted as well, so 3 reads as 3.0.
bool Read(const nlohmann::json& j, float& out, FieldContext& ctx, std::string_view name) {
    if (!Expect(j.is_number(), ctx, name, "a number")) return false;
    out = j.get<float>();
    return true;
}

bool Read(const nlohmann::json& j, double& out, FieldContext& ctx, std::string_view name) {
    if (!Expect(j.is_number(), ctx, name, "a number")) return false;
    out = j.get<double>();
    return true;
}

// A JSON null means empty text and is not an error.
bool Read(const nlohmann::json& j, std::string& out, FieldContext& ctx, std::string_view name) {
    if (j.is_null()) {
        out.clear();
        return true;
    }
    if (!Expect(j.is_string(), ctx, name, "text")) return false;
    out = j.get<std::string>();
    return true;
}

bool Read(const nlohmann::json& j, glm::vec2& out, FieldContext& ctx, std::string_view name) {
    return ReadFloats<2>(j, &out.x, ctx, name);
}
bool Read(const nlohmann::json& j, glm::vec3& out, FieldContext& ctx, std::string_view name) {
    return ReadFloats<3>(j, &out.x, ctx, name);
}
bool Read(const nlohmann::json& j, glm::vec4& out, FieldContext& ctx, std::string_view name) {
    if (j.is_array() && j.size() == 3) {  // colours may leave out alpha
        // Set before the three numbers are read, so [1, 0.5, 0] becomes (1, 0.5, 0, 1).
        out.w = 1.f;
        return ReadFloats<3>(j, &out.x, ctx, name);
    }
    return ReadFloats<4>(j, &out.x, ctx, name);
}

// The angles go through a local vector, so a failed read leaves out untouched.
bool Read(const nlohmann::json& j, glm::quat& out, FieldContext& ctx, std::string_view name) {
    glm::vec3 e;
    if (!ReadFloats<3>(j, &e.x, ctx, name)) return false;
    out = Transform::QuatFromEuler(e);
    return true;
}

// Null, empty text and the word "null" all mean no template. The path is only stored here; loading
// it is left to TemplateRef::Load.
bool Read(const nlohmann::json& j, TemplateRef& out, FieldContext& ctx, std::string_view name) {
    if (j.is_null() || (j.is_string() && (j.get<std::string>().empty() || j.get<std::string>() == "null"))) {
        out.path.clear();
        return true;
    }
    if (!Expect(j.is_string(), ctx, name, "a template path")) return false;
    out.path = j.get<std::string>();
    return true;
}

// Keeps the value as raw JSON with no check, so the field's own code has to validate it.
bool Read(const nlohmann::json& j, nlohmann::json& out, FieldContext&, std::string_view) {
    out = j;
    return true;
}

// The object reference reader calls this from a deferred step, since the named child may not exist
// while fields are being read. A null result is reported there as a missing path.
Object* ResolvePath(FieldContext& ctx, const std::string& path) {
    if (!ctx.root) return nullptr;
    if (path == ".") return ctx.root;
    return ctx.root->FindChild(path);
}

}  // namespace fields
}  // namespace engine
