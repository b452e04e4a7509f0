/*
 * Keeps a grey-line value and a texture path in fields and writes them to the image's material.
 * OnEnable applies both and stores the pointer through which later setter calls reach the
 * material.
 */
#include "ui/CustomImage.h"

#include <algorithm>

#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(CustomImage, FIELD(sprite), FIELD(color), FIELD(raycastTarget), FIELD(material),
                   FIELD(m_percent), FIELD(m_texture));

void CustomImage::OnEnable() {
    GetModifiedMaterial(material);
}

void CustomImage::SetMaterialGrayLine(float percent) {
    m_percent = std::clamp(percent, 0.0f, 1.0f);
    // Before the first enable the value is only stored; GetModifiedMaterial applies it later.
    if (ModifiedMat) ModifiedMat->SetFloat(GrayLineProperty, m_percent);
}

void CustomImage::SetMaterialTexture(const std::string& texture) {
    m_texture = texture;
    if (ModifiedMat) ModifiedMat->setMainTexture(m_texture);
}

engine::Material* CustomImage::GetModifiedMaterial(engine::Material& baseMaterial) {
    if (!m_texture.empty()) baseMaterial.setMainTexture(m_texture);
    baseMaterial.SetFloat(GrayLineProperty, m_percent);
    // No copy is made: the caller's material is changed itself and must outlive this pointer.
    ModifiedMat = &baseMaterial;
    return ModifiedMat;
}
