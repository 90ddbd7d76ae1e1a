/*
 * Registers tweens for sprites, lights and audio, whose updates come from SiblingTween, and
 * recolours mesh vertices itself.
 */
#include "fx/tweens/world_tweens.h"

#include "engine/world/renderers/mesh_renderer.h"

namespace veltrane {

void LumTweenSpriteColor::Describe(Class<LumTweenSpriteColor>& type) {
    type.Base<LumTweenBase>();
    // Authored alone, unlike the fields of the other tweens here.
    DescribeValues(type, Authored);
}

void LumTweenLight::Describe(Class<LumTweenLight>& type) {
    type.Base<LumTweenBase>();
    DescribeValues(type);
}

void LumTweenAudioVolume::Describe(Class<LumTweenAudioVolume>& type) {
    type.Base<LumTweenBase>();
    DescribeValues(type);
    type.Field<&LumTweenAudioVolume::matName>("matName", Authored | Scripted);
}

void LumTweenMeshColor::Describe(Class<LumTweenMeshColor>& type) {
    type.Base<LumTweenBase>();
    DescribeValues(type);
}

void LumTweenMeshColor::OnCreate() {
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter) return;
    // An unreadable mesh leaves `mesh` null, which turns LumUpdate and OnDestroy into no-ops after
    // this one warning.
    if (filter->GetMesh().IsReadable()) {
        mesh = filter->GetMesh();
    } else {
        Logger::Warning("模型不可修改数据，请开启read/write属性", &GetGameObject());
    }
}

void LumTweenMeshColor::LumUpdate(float eval) {
    if (!mesh) return;
    // Converted once outside the loop, since the whole mesh takes a single colour per update.
    const Color32 color = Color32::From(At(eval));
    for (Vertex& vertex : mesh->EditVertices()) vertex.color = color;
}

void LumTweenMeshColor::OnDestroy() {
    if (mesh) mesh->Destroy();
}

}  // namespace veltrane
