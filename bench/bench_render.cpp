// 500 animated stickmen drawn through the render layer with SDL's software renderer at
// 1280×720, beside raw SDL drawing the same textured quads (same texture, same pixel
// rectangles, rotated a little every frame) in one SDL_RenderGeometry call. The ratio of
// the two is the layer's own cost: posing, culling, sorting and building quads.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/render/Skeleton.h"
#include "engine/render/Stickman.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFigures = 500;
// The bones an animation clip of a run cycle drives.
const char* const kAnimatedBones[] = {"spine", "upperArmBack", "lowerArmBack", "upperArmFront", "lowerArmFront",
                                      "thighBack", "shinBack", "thighFront", "shinFront"};

// The render test rig at 1280×720 with the game's camera, and a crowd of fighters.
class Stage {
public:
    Stage() : rig(kWidth, kHeight, 35.0f / (2.0f * 16.0f / 9.0f)), display(rig.display), world(rig.world),
              system(rig.system), camera(rig.camera) {
        camera->GetTransform().localPosition = {0.0f, 4.09f, -10.0f};
        for (int i = 0; i < kFigures; ++i) {
            eng::Object* object = world->CreateObject("fighter");
            const float x = -16.5f + static_cast<float>(i % 25) * 1.375f;
            const float y = -5.0f + static_cast<float>(i / 25) * 0.93f;
            object->GetTransform().localPosition = {x, y, 0.0f};
            object->GetTransform().localScale = {i % 2 ? -1.0f : 1.0f, 1.0f, 1.0f};
            auto* figure = object->AddComponent<eng::Stickman>();
            figure->color = {0.2f + 0.6f * static_cast<float>(i % 5) / 4.0f, 0.3f, 0.4f, 1.0f};
            figures.push_back(figure);
        }
    }

    // What an animator does each frame: sample a pose and write it bone by bone.
    void Animate(int frame) {
        for (std::size_t i = 0; i < figures.size(); ++i) {
            const float phase = static_cast<float>(frame) * 0.15f + static_cast<float>(i);
            int k = 0;
            for (const char* bone : kAnimatedBones) {
                const std::string property = std::string("bone.") + bone + ".angle";
                const float rest = figures[i]->GetSkeleton()->Bones()[figures[i]->BoneIndex(bone)].angle;
                figures[i]->SetAnimatedValue(property, rest + 25.0f * std::sin(phase + static_cast<float>(k++)));
            }
        }
    }

    render_test::RenderRig rig;
    eng::Display& display;
    std::unique_ptr<eng::World>& world;
    eng::RenderSystem* system;
    eng::Camera* camera;
    std::vector<eng::Stickman*> figures;
};

void BM_StickmenThroughTheLayer(benchmark::State& state) {
    Stage stage;
    int frame = 0;
    for (auto _ : state) {
        stage.Animate(frame++);
        stage.rig.Frame();
    }
    state.counters["quads"] = stage.system->LastFrame().quads;
    state.counters["drawCalls"] = stage.system->LastFrame().drawCalls;
}
BENCHMARK(BM_StickmenThroughTheLayer)->Unit(benchmark::kMillisecond);

// The same quads, taken once from the posed figures, then turned a little each frame and
// sent to SDL as they are.
void BM_SameQuadsRawSdl(benchmark::State& state) {
    Stage stage;
    stage.rig.Frame();  // loads the skeleton and its atlas
    const eng::View view = stage.camera->GetView();
    const eng::Skeleton& skeleton = *stage.figures.front()->GetSkeleton();
    const eng::ArtRaster atlas = stage.system->Art().Get(
        stage.display.renderer, skeleton.AtlasName(), view.pixelsPerUnit / eng::Skeleton::kAtlasUnits);
    struct Quad {
        glm::vec2 corners[4];
        SDL_FRect uv;
        SDL_Color color;
    };
    std::vector<Quad> quads;
    for (eng::Stickman* figure : stage.figures) {
        const glm::mat3 toPixels = view.PixelMatrix() * eng::Affine2D(figure->GetTransform().RenderMatrix());
        for (int pass = 0; pass < 2; ++pass)
            for (const auto& part : skeleton.Parts()) {
                const glm::mat3 m = toPixels * figure->BoneLocalMatrix(part.bone);
                const SDL_FRect& cell = pass == 0 ? part.outlineCell : part.coreCell;
                Quad q;
                const glm::vec2 local[4] = {{part.localMin.x, part.localMax.y}, part.localMax,
                                            {part.localMax.x, part.localMin.y}, part.localMin};
                for (int c = 0; c < 4; ++c) q.corners[c] = glm::vec2(m * glm::vec3(local[c], 1.0f));
                const float u = atlas.scale / static_cast<float>(atlas.width);
                const float v = atlas.scale / static_cast<float>(atlas.height);
                q.uv = {cell.x * u, cell.y * v, cell.w * u, cell.h * v};
                q.color = pass == 0 ? SDL_Color{255, 255, 255, 255} : SDL_Color{120, 80, 100, 255};
                quads.push_back(q);
            }
    }
    std::vector<SDL_Vertex> vertices(quads.size() * 4);
    std::vector<int> indices;
    for (std::size_t q = 0; q < quads.size(); ++q)
        for (int index : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<int>(q * 4) + index);
    int frame = 0;
    for (auto _ : state) {
        const float turn = 0.05f * std::sin(static_cast<float>(frame++) * 0.15f);
        const float c = std::cos(turn), s = std::sin(turn);
        for (std::size_t q = 0; q < quads.size(); ++q) {
            const Quad& quad = quads[q];
            const glm::vec2 centre = 0.5f * (quad.corners[0] + quad.corners[2]);
            const SDL_FPoint uvs[4] = {{quad.uv.x, quad.uv.y},
                                       {quad.uv.x + quad.uv.w, quad.uv.y},
                                       {quad.uv.x + quad.uv.w, quad.uv.y + quad.uv.h},
                                       {quad.uv.x, quad.uv.y + quad.uv.h}};
            for (int k = 0; k < 4; ++k) {
                const glm::vec2 d = quad.corners[k] - centre;
                vertices[q * 4 + k] = {{centre.x + c * d.x - s * d.y, centre.y + s * d.x + c * d.y}, quad.color, uvs[k]};
            }
        }
        SDL_SetRenderDrawColor(stage.display.renderer, 200, 220, 240, 255);
        SDL_RenderClear(stage.display.renderer);
        SDL_RenderGeometry(stage.display.renderer, atlas.texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        SDL_RenderFlush(stage.display.renderer);
    }
    state.counters["quads"] = static_cast<double>(quads.size());
}
BENCHMARK(BM_SameQuadsRawSdl)->Unit(benchmark::kMillisecond);

}  // namespace
