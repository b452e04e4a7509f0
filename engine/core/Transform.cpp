#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {
namespace {

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.f);
    if (d < 0) d += 360.f;
    if (d >= 360.f) d -= 360.f;
    return d;
}

// Reads of the world placement walk up the parents in a loop: the same sums and products, level
// by level and in the same order, as the placement is defined, without a call per level.
constexpr int kWalkDepth = 32;  // a deeper chain goes on with a call for the rest

inline Transform* ParentOf(const Transform* t) {
    const Object* o = t->gameObject();
    const Object* p = o ? o->parent() : nullptr;
    return p ? p->transform() : nullptr;
}

// The parents of a transform, nearest first; `rest` is the one above the last listed when the
// chain goes deeper than the walk.
struct Parents {
    const Transform* at[kWalkDepth];
    int n = 0;
    const Transform* rest = nullptr;
};

// `p` placed by `t` and each of its parents in turn; `p` itself for none.
glm::vec3 UpFrom(const Transform* t, glm::vec3 p) {
    for (; t; t = ParentOf(t)) p = t->localPosition() + t->localRotation() * (t->localScale() * p);
    return p;
}

glm::mat4 LocalMatrix(const Transform& t) {
    // Translation * rotation * scale, written out: the products with the unit parts add nothing.
    const glm::mat3 r = glm::mat3_cast(t.localRotation());
    const glm::vec3& s = t.localScale();
    return glm::mat4(glm::vec4(r[0] * s.x, 0.f), glm::vec4(r[1] * s.y, 0.f), glm::vec4(r[2] * s.z, 0.f),
                     glm::vec4(t.localPosition(), 1.f));
}

Parents ParentsOf(const Transform* self) {
    Parents c;
    const Transform* t = ParentOf(self);
    for (; t && c.n < kWalkDepth; t = ParentOf(t)) c.at[c.n++] = t;
    c.rest = t;
    return c;
}

// A turn about one axis; an angle of exactly +0 gives the bits the sine and cosine would
// (1, +0, +0, +0) without computing them: most turns are about one axis only.
glm::quat AxisTurn(float radians, const glm::vec3& axis) {
    if (radians == 0.f && !std::signbit(radians)) return glm::quat(1.f, 0.f, 0.f, 0.f);
    return glm::angleAxis(radians, axis);
}

}  // namespace

glm::quat Transform::QuatFromEuler(const glm::vec3& e) {
    const glm::vec3 r = glm::radians(e);
    return AxisTurn(r.y, glm::vec3(0, 1, 0)) * AxisTurn(r.x, glm::vec3(1, 0, 0)) *
           AxisTurn(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::EulerFromQuat(const glm::quat& q) {
    // Rotation matrix of Ry * Rx * Rz; glm is column-major (m[col][row]).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sx = std::clamp(-m[2][1], -1.f, 1.f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // looking straight up or down: fold the roll into the yaw
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f)
        r = glm::cross(std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::ListMoved() {
    Object* o = gameObject();
    if (!o || !o->world()) return;
    listed_ = true;
    o->world()->moved_.emplace_back(o);
}

void Transform::NoteUiChange() const {
    if (World* w = world()) w->NoteUiChange();
}

Transform* Transform::parent() const {
    return ParentOf(this);
}

glm::vec3 Transform::position() const {
    return UpFrom(ParentOf(this), localPosition_);
}

void Transform::setPosition(const glm::vec3& pos) {
    const Transform* p = parent();
    Place(localPosition_, p ? p->InverseTransformPoint(pos) : pos);
}

glm::quat Transform::rotation() const {
    // Composed from the root down, as each parent's rotation times the local one.
    const Parents c = ParentsOf(this);
    if (c.n == 0) return localRotation_;
    int i = c.n;
    glm::quat q = c.rest ? c.rest->rotation() : c.at[--i]->localRotation_;
    while (i-- > 0) q = q * c.at[i]->localRotation_;
    return q * localRotation_;
}

void Transform::setRotation(const glm::quat& q) {
    const Transform* p = parent();
    Place(localRotation_, glm::normalize(p ? glm::inverse(p->rotation()) * q : q));
}

glm::vec3 Transform::lossyScale() const {
    const Parents c = ParentsOf(this);
    if (c.n == 0) return localScale_;
    int i = c.n;
    glm::vec3 scale = c.rest ? c.rest->lossyScale() : c.at[--i]->localScale_;
    while (i-- > 0) scale = scale * c.at[i]->localScale_;
    return scale * localScale_;
}

void Transform::setForward(const glm::vec3& direction) {
    setRotation(LookRotation(direction));
}

glm::mat4 Transform::localToWorldMatrix() const {
    const Parents c = ParentsOf(this);
    if (c.n == 0) return LocalMatrix(*this);
    int i = c.n;
    glm::mat4 m = c.rest ? c.rest->localToWorldMatrix() : LocalMatrix(*c.at[--i]);
    while (i-- > 0) m = m * LocalMatrix(*c.at[i]);
    return m * LocalMatrix(*this);
}

// Applied level by level: the same placement as the matrix, without building one per level.
glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return UpFrom(this, p);
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.f));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 d = target - position();
    if (glm::length(d) < 1e-6f) return;
    setRotation(LookRotation(d, worldUp));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    const glm::quat q = QuatFromEuler(eulerDegrees);
    if (worldSpace)
        setRotation(q * rotation());
    else
        Place(localRotation_, glm::normalize(localRotation_ * q));
}

void Transform::Translate(const glm::vec3& offset, bool worldSpace) {
    setPosition(position() + (worldSpace ? offset : TransformDirection(offset)));
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (gameObject()) gameObject()->SetParent(p ? p->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const {
    return gameObject() ? int(gameObject()->children().size()) : 0;
}

Transform* Transform::GetChild(int index) const {
    if (!gameObject() || index < 0 || index >= childCount()) return nullptr;
    return gameObject()->children()[size_t(index)]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    Object* o = gameObject() ? gameObject()->FindChild(path) : nullptr;
    return o ? o->transform() : nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    Object* o = gameObject();
    if (!o) return 0;
    const auto& list = o->parent() ? o->parent()->children() : o->world()->roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == o) return int(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    Object* o = gameObject();
    if (!o || !o->parent()) return;  // root order is creation order
    auto& list = o->parent()->children_;
    auto it = std::find_if(list.begin(), list.end(), [o](const auto& c) { return c.get() == o; });
    if (it == list.end()) return;
    if (o->parent()->transform_->uiWatched_) o->world()->NoteUiChange();
    std::unique_ptr<Object> self = std::move(*it);
    list.erase(it);
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

}  // namespace engine
