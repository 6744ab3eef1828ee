// 500 animated stickmen drawn through the render layer with SDL's software renderer at
// 1280×720, beside raw SDL drawing the very same animated quads (same texture, same pixel
// corners, frame by frame) in one SDL_RenderGeometry call. The ratio of the two is the
// layer's own cost: posing, culling, sorting and building quads.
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

// The quads of the layer's first frames, recorded before timing from the figures posed as the
// layer's run poses them; the timed loop sends one recorded frame after another to SDL.
constexpr int kRecordedFrames = 32;

void BM_SameQuadsRawSdl(benchmark::State& state) {
    Stage stage;
    stage.rig.Frame();  // loads the skeleton and its atlas
    const eng::View view = stage.camera->GetView();
    const eng::Skeleton& skeleton = *stage.figures.front()->GetSkeleton();
    const eng::ArtRaster atlas = stage.system->Art().Get(
        stage.display.renderer, skeleton.AtlasName(), view.pixelsPerUnit / eng::Skeleton::kAtlasUnits);
    const float u = atlas.scale / static_cast<float>(atlas.width);
    const float v = atlas.scale / static_cast<float>(atlas.height);
    std::vector<std::vector<SDL_Vertex>> frames;
    for (int frame = 0; frame < kRecordedFrames; ++frame) {
        stage.Animate(frame);
        std::vector<SDL_Vertex> vertices;
        for (eng::Stickman* figure : stage.figures) {
            const glm::mat3 toPixels = view.PixelMatrix() * eng::Affine2D(figure->GetTransform().RenderMatrix());
            for (int pass = 0; pass < 2; ++pass)
                for (const auto& part : skeleton.Parts()) {
                    const glm::mat3 m = toPixels * figure->BoneLocalMatrix(part.bone);
                    const SDL_FRect& cell = pass == 0 ? part.outlineCell : part.coreCell;
                    const SDL_FRect uv{cell.x * u, cell.y * v, cell.w * u, cell.h * v};
                    const SDL_Color color = pass == 0 ? SDL_Color{255, 255, 255, 255} : SDL_Color{120, 80, 100, 255};
                    const glm::vec2 local[4] = {{part.localMin.x, part.localMax.y}, part.localMax,
                                                {part.localMax.x, part.localMin.y}, part.localMin};
                    const SDL_FPoint uvs[4] = {
                        {uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
                    for (int c = 0; c < 4; ++c) {
                        const glm::vec2 at(m * glm::vec3(local[c], 1.0f));
                        vertices.push_back({{at.x, at.y}, color, uvs[c]});
                    }
                }
        }
        frames.push_back(std::move(vertices));
    }
    const std::size_t quads = frames.front().size() / 4;
    std::vector<int> indices;
    for (std::size_t q = 0; q < quads; ++q)
        for (int index : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<int>(q * 4) + index);
    int frame = 0;
    for (auto _ : state) {
        const std::vector<SDL_Vertex>& vertices = frames[static_cast<std::size_t>(frame++ % kRecordedFrames)];
        SDL_SetRenderDrawColor(stage.display.renderer, 200, 220, 240, 255);
        SDL_RenderClear(stage.display.renderer);
        SDL_RenderGeometry(stage.display.renderer, atlas.texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        SDL_RenderFlush(stage.display.renderer);
    }
    state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_SameQuadsRawSdl)->Unit(benchmark::kMillisecond);

}  // namespace
