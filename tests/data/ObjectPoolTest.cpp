/*
 * Runs an ObjectPool in a small world with a hand-driven clock and checks what becomes of objects
 * that are taken, returned, left idle or destroyed by others. Take asks for an instance by
 * template path, PutIntoPool hands it back to the pool in ObjectPool::Active, and Frames advances
 * the world so that sweeps, delays and postponed destruction happen. The tests also look directly
 * into the pool's maps, which hold idle objects and their remaining lives by path, and the made
 * objects by instance id. Resource roots and time scale are shared by the whole process, so the
 * fixture restores them after each test.
 */
#include "data/ObjectPool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/resource/Resources.h"

namespace {

namespace fs = std::filesystem;
using engine::Handle;
using engine::Object;

const std::string Spark = "Fx/Spark";      // an active template with a child
const std::string Dormant = "Fx/Dormant";  // a template saved inactive

// A world at 60 frames per second with the pool on its own object at (5, 0, 0), and two
// templates in a fresh resource root.
class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoots = engine::Resources::Roots();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        // Names of parameterised tests contain "/", which would turn one folder into several
        // nested ones.
        for (char& c : name)
            if (c == '/') c = '_';
        root = fs::temp_directory_path() / "ld_pool_tests" / name;
        // Clears what a run that ended before TearDown may have left behind.
        fs::remove_all(root);
        WriteTemplate(Spark, R"({ "name": "Spark", "children": [ { "name": "Glow" } ] })");
        WriteTemplate(Dormant, R"({ "name": "Dormant", "active": false })");
        // This is now the only root, so templates from elsewhere cannot satisfy a path that a test
        // expects to be missing.
        engine::Resources::SetRoots({root});

        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        poolObject = world->CreateObject("ObjectPool");
        // Away from the origin, so that a position taken over from the pool can be told from a
        // reset one.
        poolObject->transform()->setPosition({5, 0, 0});
        pool = poolObject->AddComponent<ObjectPool>();
    }
    void TearDown() override {
        engine::Time::setTimeScale(1);
        // The pool object goes with its world, so pool and poolObject must not be used after this.
        world.reset();
        engine::Resources::SetRoots(savedRoots);
        fs::remove_all(root);
    }
    void WriteTemplate(const std::string& path, const std::string& json) {
        fs::path file = root / (path + ".json");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    Object* Take(const std::string& path) { return ObjectPool::LoadFromResources(path, true); }
    // Uses find because operator[] would add an empty list for the path and disturb the tests that
    // count entries. An unknown path and an empty list both give 0.
    size_t Idle(const std::string& path) const {
        auto it = pool->ObjPool.find(path);
        return it == pool->ObjPool.end() ? 0 : it->second.size();
    }
    // The time is real seconds, cut into steps of 1/60 s; Frames(1.0 / 60) is one frame, enough
    // for a pending Destroy to finish.
    void Frames(double seconds) { world->Advance(seconds, 60); }

    fs::path root;
    std::vector<fs::path> savedRoots;
    std::unique_ptr<engine::World> world;
    Object* poolObject = nullptr;
    ObjectPool* pool = nullptr;
};

TEST_F(ObjectPoolTest, IsTheActivePoolFromItsCreation) {
    // No frame has run yet: adding the component alone makes the pool active.
    EXPECT_EQ(ObjectPool::Active, pool);
}

TEST_F(ObjectPoolTest, ReusesTheMostRecentlyReturnedObjectFirst) {
    Object* a = Take(Spark);
    Object* b = Take(Spark);
    Object* c = Take(Spark);
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a != b && b != c && a != c);

    // Idle objects form a stack: returned as a, c, b, they come back as b, c, a. The fourth take
    // finds the stack empty and makes a new instance.
    ObjectPool::PutIntoPool(a);
    ObjectPool::PutIntoPool(c);
    ObjectPool::PutIntoPool(b);
    EXPECT_EQ(Take(Spark), b);
    EXPECT_EQ(Take(Spark), c);
    EXPECT_EQ(Take(Spark), a);
    Object* d = Take(Spark);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d != a && d != b && d != c);
    EXPECT_EQ(d->name(), "Spark");
    EXPECT_NE(d->FindChild("Glow"), nullptr);
}

TEST_F(ObjectPoolTest, AReturnedObjectWaitsInactiveUnderThePoolAndComesBackActiveAtTheRoot) {
    Object* holder = world->CreateObject("Enemy");
    Object* spark = Take(Spark);
    spark->SetParent(holder);
    // A position that the return must clear; otherwise the object would wait with an offset from
    // the pool.
    spark->transform()->setPosition({1, 2, 3});

    ObjectPool::PutIntoPool(spark);
    EXPECT_FALSE(spark->activeSelf());
    EXPECT_EQ(spark->parent(), poolObject);
    EXPECT_EQ(spark->transform()->localPosition(), glm::vec3(0, 0, 0));

    ASSERT_EQ(Take(Spark), spark);
    EXPECT_TRUE(spark->activeSelf());
    EXPECT_EQ(spark->parent(), nullptr);
    // Detached where it waited: on the pool.
    EXPECT_EQ(spark->transform()->position(), glm::vec3(5, 0, 0));
}

TEST_F(ObjectPoolTest, ANewInstanceKeepsItsTemplatesStateAndAReusedOneIsAlwaysActive) {
    Object* dormant = Take(Dormant);
    ASSERT_NE(dormant, nullptr);
    // A new instance is not switched on by the pool, so a template saved inactive stays inactive
    // at its first take.
    EXPECT_FALSE(dormant->activeSelf());

    ObjectPool::PutIntoPool(dormant);
    ASSERT_EQ(Take(Dormant), dormant);
    EXPECT_TRUE(dormant->activeSelf());
    EXPECT_TRUE(dormant->activeInHierarchy());

    // A taker that switched its object off gets it back on at the next take.
    Object* spark = Take(Spark);
    spark->SetActive(false);
    ObjectPool::PutIntoPool(spark);
    ASSERT_EQ(Take(Spark), spark);
    EXPECT_TRUE(spark->activeSelf());
}

TEST_F(ObjectPoolTest, APathWithoutATemplateGivesNoneAndRecordsNothing) {
    EXPECT_EQ(Take("Fx/Missing"), nullptr);
    EXPECT_EQ(Take(""), nullptr);
    // A failed load leaves no id and no empty list for its path.
    EXPECT_TRUE(pool->ObjHashCodePath.empty());
    EXPECT_EQ(pool->ObjPool.count("Fx/Missing"), 0u);
}

TEST_F(ObjectPoolTest, ReturningTheSameObjectTwiceKeepsItOnceWithItsFirstLife) {
    Object* spark = Take(Spark);
    // The handle turns false once the object is destroyed, whereas the raw pointer would dangle.
    Handle<Object> watched(spark);
    ObjectPool::PutIntoPool(spark);
    Frames(20);
    ObjectPool::PutIntoPool(spark);
    // The second return is ignored: neither a second idle entry, which could hand one object to
    // two takers, nor a second life is added.
    EXPECT_EQ(Idle(Spark), 1u);
    ASSERT_EQ(pool->ObjLiftTime[Spark].size(), 1u);

    // Its life started at the first return: the sweep at 120 s ends it (a second life from 20 s
    // would have lasted to the sweep at 150 s).
    Frames(99);
    EXPECT_TRUE(watched);
    Frames(2);
    EXPECT_FALSE(watched);
}

TEST_F(ObjectPoolTest, ObjectsThePoolDidNotMakeOrHasForgottenAreDestroyedWhenHandedBack) {
    Handle<Object> stranger(world->CreateObject("Stranger"));
    Object* forgotten = Take(Spark);
    Handle<Object> watchedForgotten(forgotten);
    // Drops the pool's record of the object, so a later return treats it like one the pool never
    // made.
    ObjectPool::RemoveFromPool(forgotten);

    ObjectPool::PutIntoPool(stranger.Get());
    ObjectPool::PutIntoPool(forgotten);
    ObjectPool::PutIntoPool(nullptr);
    // Destruction is carried out at the end of a frame, so one has to run before the handles are
    // checked.
    Frames(1.0 / 60);
    EXPECT_FALSE(stranger);
    EXPECT_FALSE(watchedForgotten);
    EXPECT_EQ(Idle(Spark), 0u);
}

TEST_F(ObjectPoolTest, WithoutAPoolAHandedBackObjectStaysAsItIs) {
    Object* spark = Take(Spark);
    Handle<Object> watched(spark);
    world->Destroy(poolObject);
    // Active becomes null only when the destruction has been carried out. The spark survives
    // because it is at the root, not under the pool object.
    Frames(1.0 / 60);
    ASSERT_EQ(ObjectPool::Active, nullptr);

    ObjectPool::PutIntoPool(spark);
    Frames(1.0 / 60);
    ASSERT_TRUE(watched);
    EXPECT_TRUE(spark->activeSelf());
    EXPECT_EQ(spark->parent(), nullptr);
}

TEST_F(ObjectPoolTest, AnIdleObjectDestroyedByOthersIsSkippedAtTheNextTake) {
    Object* spark = Take(Spark);
    ObjectPool::PutIntoPool(spark);
    world->Destroy(spark);  // still there until the end of the frame, but already going
    // The idle entry still points to an existing object, so the pool has to notice the pending
    // destruction and make a new instance.
    Object* next = Take(Spark);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, spark);
    EXPECT_EQ(pool->ObjHashCodePath.count(next->GetInstanceID()), 1u);
}

// The template is gone (its file removed, nothing cached) once the object is out: the object is
// still the pool's, is kept on return and reused, but no further object of that path can be made.
TEST_F(ObjectPoolTest, AnObjectOutlivesItsTemplateAndIsStillReused) {
    Object* spark = Take(Spark);
    fs::remove(root / (Spark + ".json"));
    // Both the file and the cached template must go, or the last take below could still make an
    // instance.
    engine::Resources::ClearCache();

    ObjectPool::PutIntoPool(spark);
    Frames(1.0 / 60);
    EXPECT_EQ(Idle(Spark), 1u);
    EXPECT_EQ(Take(Spark), spark);
    // The only object is out and there is no template to copy, so the result is null.
    EXPECT_EQ(Take(Spark), nullptr);
}

// --- The idle sweep: 120 s of life, 30 s off every 30 s of scaled time ---

struct SweepCase {
    const char* name;
    float timeScale;
    double idleSeconds;  // real seconds after the return, at that time scale
    bool kept;
};

void PrintTo(const SweepCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture is already a GoogleTest class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ObjectPoolSweepTest : public ObjectPoolTest, public ::testing::WithParamInterface<SweepCase> {};

// Returned at 0 s with 120 s of life, the object has 90, 60, 30 and 0 left after the sweeps at 30,
// 60, 90 and 120 s. At half speed the fourth sweep comes after 240 real seconds, hence 239 and
// 241; at time scale 0 no sweep comes at all.
TEST_P(ObjectPoolSweepTest, EndsAnObjectReturnedRightAfterASweepAtTheFourthSweep) {
    Object* spark = Take(Spark);
    Handle<Object> watched(spark);
    ObjectPool::PutIntoPool(spark);
    engine::Time::setTimeScale(GetParam().timeScale);
    Frames(GetParam().idleSeconds);
    EXPECT_EQ(bool(watched), GetParam().kept);
    EXPECT_EQ(Idle(Spark), GetParam().kept ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, ObjectPoolSweepTest,
                         ::testing::Values(SweepCase{"Before4thSweep", 1, 119, true},
                                           SweepCase{"After4thSweep", 1, 121, false},
                                           SweepCase{"Idle125s", 1, 125, false},
                                           SweepCase{"Paused", 0, 1000, true},
                                           SweepCase{"HalfSpeedBefore", 0.5f, 239, true},
                                           SweepCase{"HalfSpeedAfter", 0.5f, 241, false}));

TEST_F(ObjectPoolTest, AnObjectReturnedJustBeforeASweepEndsAfterNinetySeconds) {
    // A sweep takes off a full 30 s however short the idle time was. Half a second after the
    // return, the sweep at 30 s already cuts the life from 120 to 90.
    Frames(29.5);
    Object* spark = Take(Spark);
    Handle<Object> watched(spark);
    ObjectPool::PutIntoPool(spark);
    Frames(89);  // sweeps at 30, 60 and 90 s
    EXPECT_TRUE(watched);
    Frames(2);  // the sweep at 120 s, 90.5 s after the return
    EXPECT_FALSE(watched);
}

TEST_F(ObjectPoolTest, PausedTimeDoesNotCountTowardsTheIdleLife) {
    Object* spark = Take(Spark);
    Handle<Object> watched(spark);
    ObjectPool::PutIntoPool(spark);
    Frames(100);  // sweeps at 30, 60, 90: 30 s of life left
    engine::Time::setTimeScale(0);
    Frames(500);
    engine::Time::setTimeScale(1);
    // The pause adds nothing, so scaled time goes from 100 to 119 s here, and the next two seconds
    // pass the fourth sweep.
    Frames(19);
    EXPECT_TRUE(watched);
    Frames(2);
    EXPECT_FALSE(watched);
}

TEST_F(ObjectPoolTest, AnObjectTakenAndReturnedEveryMinuteNeverExpires) {
    Object* spark = Take(Spark);
    for (int minute = 0; minute < 10; ++minute) {
        // Each return starts a new life of 120 s, of which a minute uses up about half. If the old
        // life went on, the object would be gone by the end of the second minute.
        ObjectPool::PutIntoPool(spark);
        Frames(60);
        ASSERT_EQ(Take(Spark), spark) << "minute " << minute;
    }
}

TEST_F(ObjectPoolTest, TheSweepForgetsObjectsThatNoLongerExist) {
    Object* expiring = Take(Spark);
    Object* destroyedByItsTaker = Take(Spark);
    Object* stillOut = Take(Spark);
    ObjectPool::PutIntoPool(expiring);
    // The pool is not told about this, so its record of the object stays until a sweep finds the
    // object gone.
    world->Destroy(destroyedByItsTaker);
    Frames(121);
    // Of the three records only the object still in use is left; the expired one and the destroyed
    // one are both dropped.
    EXPECT_EQ(pool->ObjHashCodePath.size(), 1u);
    EXPECT_EQ(pool->ObjHashCodePath.count(stillOut->GetInstanceID()), 1u);
    // The kept path has an empty idle list.
    EXPECT_EQ(pool->ObjPool.count(Spark), 1u);
    EXPECT_EQ(Idle(Spark), 0u);
}

// --- Effects handed back after a delay ---

TEST_F(ObjectPoolTest, AnEffectReturnsAfterItsDelayOfScaledTime) {
    Object* spark = Take(Spark);
    pool->PutEffectIntoPool(spark, 2);
    // Just short of the 2 s delay. The paused 10 s that follow do not count, and the last 0.2 s
    // bring the scaled time to 2.1 s.
    Frames(1.9);
    EXPECT_TRUE(spark->activeSelf());
    EXPECT_EQ(Idle(Spark), 0u);

    engine::Time::setTimeScale(0);
    Frames(10);
    EXPECT_EQ(Idle(Spark), 0u);

    engine::Time::setTimeScale(1);
    Frames(0.2);
    EXPECT_FALSE(spark->activeSelf());
    EXPECT_EQ(Idle(Spark), 1u);
    EXPECT_EQ(spark->parent(), poolObject);
}

TEST_F(ObjectPoolTest, AnEffectStopsItsShownEmittersAndLinesAtOnceAndKeepsThemOff) {
    Object* spark = Take(Spark);
    auto* emitter = spark->AddComponent<engine::ParticleEmitter>();
    auto* line = spark->FindChild("Glow")->AddComponent<engine::LineRenderer>();
    Object* hidden = world->CreateObject("Hidden", spark);
    // The child is inactive before the effect is handed over, so its emitter is not among those
    // shown and keeps emitting.
    hidden->SetActive(false);
    auto* hiddenEmitter = hidden->AddComponent<engine::ParticleEmitter>();

    pool->PutEffectIntoPool(spark, 1);
    EXPECT_FALSE(emitter->emitting);
    EXPECT_FALSE(line->enabled());
    EXPECT_TRUE(hiddenEmitter->emitting);

    Frames(1.1);
    ASSERT_EQ(Take(Spark), spark);
    // Reuse does not switch emitters and lines on again; a taker that wants them has to do it.
    EXPECT_FALSE(emitter->emitting);
    EXPECT_FALSE(line->enabled());
}

TEST_F(ObjectPoolTest, AnEffectDestroyedDuringItsDelayIsLeftAlone) {
    Object* spark = Take(Spark);
    pool->PutEffectIntoPool(spark, 1);
    // The delayed return is still pending when its object goes. It must then do nothing, so that
    // no dead object enters the idle list.
    world->Destroy(spark);
    Frames(2);
    EXPECT_EQ(Idle(Spark), 0u);
}

}  // namespace
