// Taking and handing back 10,000 pooled objects, against instantiating and destroying as many.
// Argument 0: objects leave in the order they came (shots expiring as fired); 1: newest first.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "data/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"

namespace {

namespace fs = std::filesystem;

constexpr int Count = 10000;
const char* const ShotPath = "Bench/Shot";

// A shot as the weapons use them: a root with a trail and a hit-effect child.
class PoolBench {
public:
    PoolBench() {
        savedRoots_ = engine::Resources::Roots();
        root_ = fs::temp_directory_path() / "ld_pool_bench";
        fs::create_directories(root_ / "Bench");
        std::ofstream(root_ / "Bench" / "Shot.json")
            << R"({ "name": "Shot", "children": [ { "name": "Trail" }, { "name": "Hit", "active": false } ] })";
        engine::Resources::SetRoots({root_});
        world_ = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        world_->CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        objects_.reserve(Count);
    }
    ~PoolBench() {
        world_.reset();
        engine::Resources::SetRoots(savedRoots_);
        fs::remove_all(root_);
    }
    engine::World& world() { return *world_; }
    std::vector<engine::Object*>& objects() { return objects_; }

private:
    fs::path root_;
    std::vector<fs::path> savedRoots_;
    std::unique_ptr<engine::World> world_;
    std::vector<engine::Object*> objects_;
};

void BM_PoolTakeAndReturn(benchmark::State& state) {
    PoolBench bench;
    auto& objects = bench.objects();
    // Warm: the pool already holds every object the loop asks for.
    for (int i = 0; i < Count; ++i) objects.push_back(ObjectPool::LoadFromResources(ShotPath, true));
    for (engine::Object* o : objects) ObjectPool::PutIntoPool(o);
    for (auto _ : state) {
        objects.clear();
        for (int i = 0; i < Count; ++i) objects.push_back(ObjectPool::LoadFromResources(ShotPath, true));
        if (state.range(0) == 1) std::reverse(objects.begin(), objects.end());
        for (engine::Object* o : objects) ObjectPool::PutIntoPool(o);
        bench.world().Step(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_PoolTakeAndReturn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_InstantiateAndDestroy(benchmark::State& state) {
    PoolBench bench;
    auto& objects = bench.objects();
    auto shot = engine::Resources::LoadTemplate(ShotPath);
    for (auto _ : state) {
        objects.clear();
        for (int i = 0; i < Count; ++i) objects.push_back(engine::Instantiate(bench.world(), *shot));
        if (state.range(0) == 1) std::reverse(objects.begin(), objects.end());
        for (engine::Object* o : objects) bench.world().Destroy(o);
        bench.world().Step(1.0 / 60);  // destruction happens at the end of the frame
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_InstantiateAndDestroy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
