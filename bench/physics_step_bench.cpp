// Cost of one frame with one physics step on a crowded arena (4x4 tiles, 20 bots and the
// player), with the game running on our physics layer, against the same bodies stepped in a
// bare Bullet world; and how many game seconds a whole headless autoplay match runs per wall
// second.
//
// Two loads: every bot upright (the level built and started, the rounds held back so no tile
// drops), and every bot a ragdoll at once (each shoved as the player shoves, timed over the
// two seconds it lies before getting up). The bare world is a copy of ours taken when the
// timing starts: each enabled collider becomes a library body or object of the same shape,
// pose, mass and velocity (an upright character: its root capsule; a ragdoll: its eleven
// bones and their joints), resting kinematic tiles sleep and upright characters stay awake as
// in the game, triggers are objects without contact response, the solver makes as many passes as
// the match's world and capsules meet boxes through our direct contacts (the copy is also timed
// with the library's own contacts). It has no compounds, no sync,
// no contact reports and no game: nobody steers, so its upright characters slide to a stop.
//
// Usage: physics_step_bench [repetitions]   (default 5; each figure is the median)
//
// Index: content and match worlds - bare mirror - timing - report
#include <btBulletDynamicsCommon.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "boot/StartScene.hpp"
#include "boot/autoplay/AutoplayPilot.hpp"
#include "boot/autoplay/AutoplaySession.hpp"
#include "boot/autoplay/AutoplaySettings.hpp"
#include "core/content/ContentLoader.hpp"
#include "match/Bot.hpp"
#include "match/GameController.hpp"
#include "match/GameplayScene.hpp"
#include "match/Player.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Preferences.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/physics/BoxCollider.hpp"
#include "runtime/physics/CapsuleBoxContact.hpp"
#include "runtime/physics/CapsuleCollider.hpp"
#include "runtime/physics/CharacterJoint.hpp"
#include "runtime/physics/PhysicsWorld.hpp"
#include "runtime/physics/RigidBody.hpp"
#include "runtime/physics/SphereCollider.hpp"
#include "GameTexts.hpp"

namespace fs = std::filesystem;

namespace {

constexpr float kStep = 0.02f;  // one physics step per frame
constexpr int kBots = 20;
constexpr int kUprightSteps = 250;  // 5 s of wandering
constexpr int kRagdollSteps = 100;  // 2 s: a shoved bot lies about 2.3 s before it stands up
constexpr int kMatchLevel = 20;
constexpr int kMatchSeeds = 5;

// --- content and match worlds ---

fs::path ShippedData() { return fs::path(GAME_SOURCE_DIR) / "data"; }

// A copy of the designer data in which every level is a 4x4 board with kBots bots.
class CrowdedContent {
public:
    CrowdedContent() {
        std::string pattern = (fs::temp_directory_path() / "physics_bench_XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        dir_ = pattern;
        fs::copy(ShippedData(), dir_, fs::copy_options::recursive);
        const fs::path levels = dir_ / "levels.json";
        std::ifstream in(levels);
        nlohmann::json json = nlohmann::json::parse(in);
        for (auto& level : json["levels"]) {
            level["MapType"] = "SQUARE_4X4";
            level["BotAmount"] = kBots;
        }
        std::ofstream(levels) << json.dump(2);
    }
    ~CrowdedContent() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    CrowdedContent(const CrowdedContent&) = delete;
    CrowdedContent& operator=(const CrowdedContent&) = delete;
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
};

// The gameplay scene on its own runtime, with its saved data in a temporary folder.
class MatchWorld {
public:
    MatchWorld(const fs::path& content, uint64_t seed) : data_(GameplayData::Load(content)) {
        std::string pattern = (fs::temp_directory_path() / "physics_bench_save_XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        saveDir_ = pattern;
        runtime_ = std::make_unique<rt::Runtime>(seed);
        runtime_->setPreferences(rt::Preferences::Open(saveDir_, log_));
        BuildStartScene(*runtime_, ContentLoader::Load(content));
        gc_ = &BuildGameplayScene(*runtime_, data_);
    }
    ~MatchWorld() {
        runtime_.reset();
        std::error_code ignored;
        fs::remove_all(saveDir_, ignored);
    }
    MatchWorld(const MatchWorld&) = delete;
    MatchWorld& operator=(const MatchWorld&) = delete;

    rt::Runtime& runtime() { return *runtime_; }
    GameController& gc() { return *gc_; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime_->step(kStep);
    }

    // Level built and started, the bots wandering; the rounds are held back so no tile drops.
    void StartWithoutRounds() {
        gc_->Init(1);
        Step();
        gc_->StartGame();
        gc_->stopAllSequences();
        Step(25);
    }
    // Every bot shoved from above at once, as the player's contacts shove: each folds up on its tile.
    void ShoveEveryBot() {
        Player& player = *Player::Instance();
        for (Bot* bot : gc_->Bots()) {
            const glm::vec3 at = bot->transform().position();
            player.startSequence(bot->Hit(8.0f, at + glm::vec3(-0.5f, 2.5f, 0.0f), 0.0f, at));
        }
        Step();
    }
    int BotsRagdoll() const {
        int n = 0;
        for (const Bot* bot : gc_->Bots()) n += bot->IsRagDoll() ? 1 : 0;
        return n;
    }
    int BotsOnTiles() const {
        int n = 0;
        for (const Bot* bot : gc_->Bots()) n += bot->IsOnPlatform() ? 1 : 0;
        return n;
    }

private:
    GameplayData data_;
    fs::path saveDir_;
    std::ostringstream log_;
    std::unique_ptr<rt::Runtime> runtime_;
    GameController* gc_ = nullptr;
};

// --- bare mirror ---

btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
btQuaternion ToBullet(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
btTransform ToBullet(const glm::vec3& p, const glm::quat& q) { return btTransform(ToBullet(q), ToBullet(p)); }

// The same joint frame as a character joint's: x along the twist axis, y along the swing axis.
glm::quat JointAxes(const glm::vec3& axis, const glm::vec3& swingAxis) {
    const glm::vec3 x = glm::normalize(axis);
    const glm::vec3 y = glm::normalize(swingAxis - x * glm::dot(x, swingAxis));
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, glm::cross(x, y))));
}

// Bullet's damping factor that divides the velocity by (1 + k dt) per step, as our bodies do.
float LibraryDamping(float perSecond) {
    return perSecond <= 0.0f ? 0.0f : 1.0f - std::pow(1.0f + perSecond * kStep, -1.0f / kStep);
}

class BareWorld {
public:
    struct Counts {
        int dynamic = 0, kinematic = 0, fixed = 0, triggers = 0, joints = 0, skipped = 0;
    };

    // `ourContacts`: capsules and boxes meet through our direct contacts, as in our world, instead of
    // the library's general convex search.
    BareWorld(rt::Runtime& runtime, bool ourContacts) {
        world_.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        if (ourContacts) {
            boxCapsule_.m_swapped = true;
            dispatcher_.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleBox_);
            dispatcher_.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &boxCapsule_);
        }
        // As many solver passes as the match's world runs (designer data).
        world_.getSolverInfo().m_numIterations = runtime.physics().solverIterations();
        for (rt::Collider* collider : runtime.findObjectsOfType<rt::Collider>())
            if (collider->enabled()) AddCollider(*collider);
        for (rt::CharacterJoint* joint : runtime.findObjectsOfType<rt::CharacterJoint>()) AddJoint(*joint);
    }
    ~BareWorld() {
        for (auto& c : constraints_) world_.removeConstraint(c.get());
        for (auto& b : bodies_) world_.removeRigidBody(b.get());
        for (auto& o : objects_) world_.removeCollisionObject(o.get());
    }
    BareWorld(const BareWorld&) = delete;
    BareWorld& operator=(const BareWorld&) = delete;

    void Step() { world_.stepSimulation(kStep, 0); }
    const Counts& counts() const { return counts_; }

private:
    std::unique_ptr<btCollisionShape> ShapeOf(const rt::Collider& collider) const {
        const glm::vec3 s = glm::abs(collider.transform().lossyScale());
        if (auto* box = dynamic_cast<const rt::BoxCollider*>(&collider))
            return std::make_unique<btBoxShape>(ToBullet(box->size() * s * 0.5f));
        if (auto* sphere = dynamic_cast<const rt::SphereCollider*>(&collider))
            return std::make_unique<btSphereShape>(sphere->radius() * std::max({s.x, s.y, s.z}));
        if (auto* capsule = dynamic_cast<const rt::CapsuleCollider*>(&collider)) {
            const float radius = capsule->radius() * std::max(s.x, s.z);
            const float height = std::max(capsule->height() * s.y, 2.0f * radius);
            return std::make_unique<btCapsuleShape>(radius, height - 2.0f * radius);
        }
        return nullptr;
    }

    void AddCollider(rt::Collider& collider) {
        std::unique_ptr<btCollisionShape> shape = ShapeOf(collider);
        if (!shape) {
            ++counts_.skipped;
            return;
        }
        const btTransform pose = ToBullet(collider.transform().transformPoint(collider.centre()), collider.transform().rotation());
        rt::RigidBody* owner = collider.attachedRigidBody();
        if (!owner || collider.isTrigger()) {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shape.get());
            object->setWorldTransform(pose);
            int flags = owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
            if (collider.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            object->setCollisionFlags(flags);
            object->setFriction(collider.friction());
            world_.addCollisionObject(object.get());
            object->forceActivationState(owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
            ++(collider.isTrigger() ? counts_.triggers : counts_.fixed);
            objects_.push_back(std::move(object));
            shapes_.push_back(std::move(shape));
            return;
        }
        if (byBody_.count(owner)) {
            ++counts_.skipped;  // a second collider on one body would need a compound
            return;
        }
        const bool kinematic = owner->isKinematic();
        const float mass = kinematic ? 0.0f : owner->mass();
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (!kinematic) shape->calculateLocalInertia(mass, inertia);
        auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape.get(), inertia));
        body->setWorldTransform(pose);
        body->setFriction(collider.friction());
        body->setRestitution(collider.restitution());
        body->setDamping(LibraryDamping(owner->linearDamping()), LibraryDamping(owner->angularDamping()));
        if (kinematic) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        } else {
            const glm::bvec3 frozen = owner->freezeRotation();
            body->setAngularFactor(btVector3(frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f));
            body->setLinearVelocity(ToBullet(owner->velocity()));
            body->setAngularVelocity(ToBullet(owner->angularVelocity()));
        }
        world_.addRigidBody(body.get());
        // Kinematic tiles at rest sleep, as ours do: resting neighbours are not tested again.
        // An upright character (rotation frozen about x and z) is steered every frame in the
        // game, which keeps it awake; here it is kept awake so it costs what it costs there.
        if (kinematic)
            body->forceActivationState(ISLAND_SLEEPING);
        else if (owner->freezeRotation().x && owner->freezeRotation().z)
            body->forceActivationState(DISABLE_DEACTIVATION);
        ++(kinematic ? counts_.kinematic : counts_.dynamic);
        byBody_[owner] = body.get();
        bodies_.push_back(std::move(body));
        shapes_.push_back(std::move(shape));
    }

    void AddJoint(rt::CharacterJoint& joint) {
        rt::RigidBody* own = joint.gameObject().getComponent<rt::RigidBody>();
        rt::RigidBody* other = joint.connectedBody();
        auto a = byBody_.find(other);
        auto b = byBody_.find(own);
        if (a == byBody_.end() || b == byBody_.end()) return;  // an upright rig: its bones carry no collider
        if (own->isKinematic() || other->isKinematic()) return;
        const btTransform frame =
            ToBullet(joint.transform().transformPoint(joint.anchor()),
                     joint.transform().rotation() * JointAxes(joint.axis(), joint.swingAxis()));
        const btTransform frameA = a->second->getWorldTransform().inverse() * frame;
        const btTransform frameB = b->second->getWorldTransform().inverse() * frame;
        auto constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a->second, *b->second, frameA, frameB);
        constraint->setLinearLowerLimit(btVector3(0.0f, 0.0f, 0.0f));
        constraint->setLinearUpperLimit(btVector3(0.0f, 0.0f, 0.0f));
        const rt::CharacterJoint::Limits& l = joint.limits();
        constraint->setAngularLowerLimit(
            btVector3(-glm::radians(l.twistUpper), -glm::radians(l.swing1), -glm::radians(l.swing2)));
        constraint->setAngularUpperLimit(
            btVector3(-glm::radians(l.twistLower), glm::radians(l.swing1), glm::radians(l.swing2)));
        world_.addConstraint(constraint.get(), true);
        ++counts_.joints;
        constraints_.push_back(std::move(constraint));
    }

    rt::CapsuleBoxAlgorithm::CreateFunc capsuleBox_;
    rt::CapsuleBoxAlgorithm::CreateFunc boxCapsule_;
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints_;
    std::unordered_map<const rt::RigidBody*, btRigidBody*> byBody_;
    Counts counts_;
};

// --- timing ---

using Clock = std::chrono::steady_clock;

double MicrosPerCall(const std::function<void()>& call, int calls) {
    const auto start = Clock::now();
    for (int i = 0; i < calls; ++i) call();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / calls;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

struct Load {
    double oursFrame = 0.0;    // the whole frame: game logic, our physics step, animation
    double oursPhysics = 0.0;  // our physics world's step alone (sync, library step, write-back, contacts)
    double bare = 0.0;         // the library step on the bare copy, with our capsule and box contacts
    double libraryBare = 0.0;  // the same with the library's own contacts throughout
    BareWorld::Counts counts;
    int botsInState = 0;  // bots still upright on a tile, or lying as ragdolls, at the end
    int solverIterations = 0;
};

// One repetition of a load: a fresh match world; the bare copy taken where our timing starts;
// each of the three measured from the same starting state over `steps` steps.
Load MeasureOnce(const fs::path& content, uint64_t seed, bool ragdolls, int steps) {
    auto prepare = [&](MatchWorld& w) {
        w.StartWithoutRounds();
        if (ragdolls) w.ShoveEveryBot();
    };
    Load load;
    {
        MatchWorld w(content, seed);
        prepare(w);
        load.oursFrame = MicrosPerCall([&] { w.Step(); }, steps);
        load.botsInState = ragdolls ? w.BotsRagdoll() : w.BotsOnTiles();
    }
    {
        MatchWorld w(content, seed);
        prepare(w);
        rt::PhysicsWorld& physics = w.runtime().physics();
        double posesSetAt = w.runtime().time().time;  // as if a frame set the scene before each step
        load.oursPhysics = MicrosPerCall([&] { physics.step(kStep, posesSetAt += kStep); }, steps);
    }
    {
        MatchWorld w(content, seed);
        prepare(w);
        BareWorld bare(w.runtime(), true);
        load.counts = bare.counts();
        load.solverIterations = w.runtime().physics().solverIterations();
        load.bare = MicrosPerCall([&] { bare.Step(); }, steps);
    }
    {
        MatchWorld w(content, seed);
        prepare(w);
        BareWorld bare(w.runtime(), false);
        load.libraryBare = MicrosPerCall([&] { bare.Step(); }, steps);
    }
    return load;
}

Load Measure(const fs::path& content, bool ragdolls, int steps, int repetitions) {
    std::vector<double> frame, physics, bare, libraryBare;
    Load last;
    for (int r = 0; r < repetitions; ++r) {
        last = MeasureOnce(content, 100 + static_cast<uint64_t>(r), ragdolls, steps);
        frame.push_back(last.oursFrame);
        physics.push_back(last.oursPhysics);
        bare.push_back(last.bare);
        libraryBare.push_back(last.libraryBare);
    }
    last.oursFrame = Median(frame);
    last.oursPhysics = Median(physics);
    last.bare = Median(bare);
    last.libraryBare = Median(libraryBare);
    return last;
}

struct MatchSpeed {
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    int victories = 0, defeats = 0, timeouts = 0;
};

// Autoplay matches on the shipped level, each on a fresh runtime, at the given frame time, with no
// frames shown (as headless runs play them).
MatchSpeed MeasureMatches(float frameSeconds) {
    MatchSpeed speed;
    const AutoplaySettings settings = AutoplaySettings::Load(ShippedData());
    for (int seed = 1; seed <= kMatchSeeds; ++seed) {
        MatchWorld w(ShippedData(), static_cast<uint64_t>(seed));
        w.runtime().setShowsFrames(false);  // as in a headless run
        w.runtime().createObject("Autoplay").addComponent<AutoplayPilot>().settings = settings;
        AutoplaySession session(w.runtime(), frameSeconds, 300.0, {});
        const auto start = Clock::now();
        const MatchReport report = session.PlayMatch(kMatchLevel);
        speed.wallSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        speed.gameSeconds += report.seconds;
        speed.victories += report.outcome == MatchOutcome::Victory;
        speed.defeats += report.outcome == MatchOutcome::Defeat;
        speed.timeouts += report.outcome == MatchOutcome::Timeout;
    }
    return speed;
}

// --- report ---

void PrintLoad(const char* name, const Load& l) {
    std::printf("%-34s %10.1f %10.1f %10.1f %8.2f %8.2f %10.1f %8.2f\n", name, l.oursFrame, l.oursPhysics, l.bare,
                l.oursFrame / l.bare, l.oursPhysics / l.bare, l.libraryBare, l.oursPhysics / l.libraryBare);
}

void PrintCounts(const char* name, const Load& l, const char* state) {
    const BareWorld::Counts& c = l.counts;
    std::printf("  %s: bare copy has %d dynamic, %d kinematic, %d static, %d trigger, %d joints (%d colliders skipped); "
                "%d of %d bots %s at the end\n",
                name, c.dynamic, c.kinematic, c.fixed, c.triggers, c.joints, c.skipped, l.botsInState, kBots, state);
}

}  // namespace

int main(int argc, char** argv) {
    InstallGameTexts(ShippedData());
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const CrowdedContent content;

    const Load upright = Measure(content.dir(), false, kUprightSteps, repetitions);
    const Load ragdoll = Measure(content.dir(), true, kRagdollSteps, repetitions);

    std::printf("One frame with one physics step, 4x4 arena, %d bots and the player, %d solver passes "
                "(median of %d, microseconds)\n",
                kBots, upright.solverIterations, repetitions);
    std::printf("%-34s %10s %10s %10s %8s %8s %10s %8s\n", "load", "ours", "ours-phys", "bare", "ratio", "phys/bare",
                "bare-lib", "phys/lib");
    PrintLoad("every bot upright", upright);
    PrintLoad("every bot a ragdoll", ragdoll);
    std::printf("  ours: the whole frame (game logic, animation, physics); ours-phys: our physics world's step\n"
                "  alone; bare: the library step on a copy of the same bodies, capsules and boxes meeting through\n"
                "  our direct contacts as in our world; bare-lib: the same with the library's own contacts.\n"
                "  Goal: phys/lib <= 1.3 (our step against the bare library on the same bodies). phys/bare is\n"
                "  what our layer adds around the same contacts: syncing poses in, writing them back, contacts.\n");
    PrintCounts("upright", upright, "upright on a tile");
    PrintCounts("ragdoll", ragdoll, "lying as ragdolls");

    for (const float frame : {1.0f / 60.0f, kStep}) {
        const MatchSpeed m = MeasureMatches(frame);
        std::printf("Autoplay on level %d, %d matches, frame %.4f s: %.1f game s in %.3f wall s = %.0fx real time "
                    "(%d victories, %d defeats, %d timeouts). Goal: >= 300x.\n",
                    kMatchLevel, kMatchSeeds, frame, m.gameSeconds, m.wallSeconds, m.gameSeconds / m.wallSeconds,
                    m.victories, m.defeats, m.timeouts);
    }
    return 0;
}
