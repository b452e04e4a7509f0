#pragma once
// What a component or state behaviour header needs to be registrable by name: the friend line for
// its class body. The registration itself (REGISTER_COMPONENT, REGISTER_STATE_BEHAVIOUR, and the
// JSON field readers behind them) is in engine/resource/TypeRegistry.h, included by the .cpp.

namespace engine {

template <class T>
struct Reflect;  // specialised by REGISTER_COMPONENT and REGISTER_STATE_BEHAVIOUR
template <class T>
struct ReflectMessages;  // specialised by REGISTER_MESSAGES

struct FieldContext;

}  // namespace engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)

// In a class body: lets the registration read private fields.
#define ENGINE_REFLECTABLE(Type)           \
    friend struct ::engine::Reflect<Type>; \
    friend struct ::engine::ReflectMessages<Type>
