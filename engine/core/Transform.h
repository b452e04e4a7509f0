#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

// Placement of a scene object. World axes: +x right, +y up, +z forward (left-handed, as the
// game's data assumes). Euler angles are degrees applied z, then x, then y.
class Transform final : public Component {
public:
    const glm::vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p) { Place(localPosition_, p); }
    const glm::quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& q) { Place(localRotation_, glm::normalize(q)); }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s) { Place(localScale_, s); }
    glm::vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
    void setLocalEulerAngles(const glm::vec3& e) { Place(localRotation_, QuatFromEuler(e)); }

    glm::vec3 position() const;
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    void setEulerAngles(const glm::vec3& e) { setRotation(QuatFromEuler(e)); }
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    void setForward(const glm::vec3& direction);

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void Translate(const glm::vec3& offset, bool worldSpace = false);

    // Hierarchy (the objects own the tree; these forward to them).
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;  // "A/B/C" below this one
    Transform* root() const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // Whether this object or one below it is watched for moves (World::WatchMoves).
    bool watchedBelow() const { return watched_ > 0; }

    // Conventions shared by every caller.
    static glm::quat QuatFromEuler(const glm::vec3& degrees);
    static glm::vec3 EulerFromQuat(const glm::quat& q);  // each angle in [0, 360)
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

private:
    friend class Object;
    friend class World;
    friend class UiSystem;
    // Every change of the local placement comes through here, so that watched objects are listed
    // (see World::WatchMoves).
    template <class V>
    void Place(V& field, const V& value) {
        if (field == value) return;
        field = value;
        if (watched_ > 0 && !listed_) ListMoved();
        if (uiWatched_) NoteUiChange();
    }
    void ListMoved();

    int watched_ = 0;      // watches on this object and every object below it
    bool listed_ = false;  // in the world's list of moved objects
    // Only objects the interface's layout has met tell their world of a change.
    void NoteUiChange() const;

    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
    bool uiWatched_ = false;  // set by the layout, never cleared
};

}  // namespace engine
