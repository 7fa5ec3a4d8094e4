/*
 * Keeps the scene's objects and components and drives them frame by frame. objects_ owns the
 * objects, while components_, frameComponents_ and pendingStart_ hold plain pointers that
 * flushDestroyed must drop before the objects are freed. A component passes through activate
 * (awake, onEnable) and runStarts (start) before step calls its frame hooks in a fixed order.
 * Destruction has two stages: destroy marks a whole tree, and flushDestroyed later runs the
 * callbacks and frees it.
 */
#include "runtime/Runtime.hpp"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "runtime/Preferences.hpp"
#include "runtime/SceneLoadOperation.hpp"
#include "runtime/physics/PhysicsWorld.hpp"
#include "runtime/render/BlobShadow.hpp"

namespace rt {

namespace {
Runtime* g_current = nullptr;
constexpr double kClockTolerance = 1e-5;  // float frame times add up with rounding errors
}  // namespace

Runtime::Runtime(uint64_t seed) : sequences_(time_), random_(seed), pools_(*this) {
    g_current = this;
    objects_.reserve(1024);
    components_.reserve(4096);
    frameComponents_.reserve(1024);
}

Runtime::~Runtime() {
    // Marking the roots is enough, since destroy marks their children too. The flush runs
    // onDisable and onDestroy while this runtime is still current, and the physics world goes
    // after the objects so that it outlasts them.
    for (const auto& o : objects_)
        if (!o->parent()) destroy(*o);
    flushDestroyed();
    objects_.clear();
    physics_.reset();
    // A runtime constructed later may have taken over as the current one, and must stay so.
    if (g_current == this) g_current = nullptr;
}

Runtime& Runtime::current() {
    assert(g_current && "no runtime exists");
    return *g_current;
}

bool Runtime::exists() { return g_current != nullptr; }

PhysicsWorld& Runtime::physics() {
    // Created on first use; runPhysicsSteps tests the pointer itself, so a game that never asks
    // for physics never steps a world.
    if (!physics_) physics_ = std::make_unique<PhysicsWorld>(*this);
    return *physics_;
}

Preferences& Runtime::preferences() {
    if (!preferences_) throw std::logic_error("the runtime has no preferences store");
    return *preferences_;
}

void Runtime::setPreferences(std::unique_ptr<Preferences> preferences) { preferences_ = std::move(preferences); }

// --- objects ---

GameObject& Runtime::createObject(std::string name, GameObject* parent) {
    // The list holds pointers, so the returned reference stays valid when the vector grows.
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    if (parent) object.setParent(parent, false);
    return object;
}

void Runtime::beginBuild() { ++buildDepth_; }

void Runtime::endBuild(size_t firstNewObject) {
    // A factory may build another template inside its own: the depth goes 1, 2, 1, 0, and the
    // outermost call alone activates. Its first index lies before the nested objects, so they are
    // covered as well.
    if (--buildDepth_ > 0) return;
    // Awake and onEnable run on the finished tree, so every component can find its siblings.
    for (size_t i = firstNewObject; i < objects_.size(); ++i) {
        // An awake may create more objects, so the size is read again each round. Activating such
        // an object a second time does nothing, because activate checks awoken_ and
        // enabledCalled_.
        GameObject& o = *objects_[i];
        if (o.destroyRequested() || !o.activeInHierarchy()) continue;
        for (size_t k = 0; k < o.components().size(); ++k) activate(*o.components()[k]);
    }
}

GameObject& Runtime::build(std::string_view templateName, GameObject* parent, const Pose* pose) {
    const TemplateRegistry::Factory* factory = templates_.find(templateName);
    if (!factory) throw std::runtime_error("unknown template \"" + std::string(templateName) + "\"");
    const size_t first = objects_.size();
    beginBuild();
    GameObject* built = nullptr;
    try {
        built = &(*factory)(*this);
        if (parent) built->setParent(parent, false);
        // The pose is set before endBuild, so awake and onEnable already see the object in its
        // place.
        if (pose) {
            built->transform().setPosition(pose->position);
            built->transform().setRotation(pose->rotation);
        }
    } catch (...) {
        // The depth must come back down here, or later builds would never reach zero and their
        // components would never wake.
        --buildDepth_;
        throw;
    }
    endBuild(first);
    return *built;
}

GameObject& Runtime::instantiate(std::string_view templateName, GameObject* parent) {
    return build(templateName, parent, nullptr);
}

GameObject& Runtime::instantiate(std::string_view templateName, const glm::vec3& position, const glm::quat& rotation,
                                 GameObject* parent) {
    const Pose pose{position, rotation};
    return build(templateName, parent, &pose);
}

void Runtime::destroy(GameObject& object) {
    if (object.destroyRequested_) return;
    std::vector<GameObject*>& stack = destroyMarks_;  // nothing below calls out, so one list serves
    stack.assign(1, &object);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyRequested_ = true;
        destroyedObjects_.push_back(o);
        for (Transform* child : o->transform().children()) stack.push_back(&child->gameObject());
    }
    // Just the top of the tree is queued, because flushDestroyed walks down to the children
    // itself. Until then the marked objects stay in memory.
    pendingDestroy_.push_back(&object);
}

void Runtime::loadScene(const std::function<void(Runtime&)>& build) {
    for (const auto& o : objects_)
        if (!o->parent() && !o->persistent()) destroy(*o);
    // The old scene's onDisable and onDestroy callbacks finish before the new scene's first object
    // is built.
    flushDestroyed();
    build(*this);
}

std::shared_ptr<SceneLoadOperation> Runtime::loadSceneAsync(std::function<void()> prepare,
                                                            std::function<void(Runtime&)> build, bool prepareOnWorker) {
    auto operation = std::make_shared<SceneLoadOperation>(std::move(prepare), std::move(build), prepareOnWorker);
    sceneLoads_.push_back(operation);
    return operation;
}

void Runtime::advanceSceneLoads() {
    if (sceneLoads_.empty()) return;
    // A build may start another load: advance a snapshot.
    const std::vector<std::shared_ptr<SceneLoadOperation>> loads = sceneLoads_;
    for (const auto& load : loads) load->advance(*this);
    // A load queued by a build during this pass is not in the snapshot; it stays in the list and
    // is first advanced on the next call.
    sceneLoads_.erase(std::remove_if(sceneLoads_.begin(), sceneLoads_.end(),
                                     [](const std::shared_ptr<SceneLoadOperation>& l) { return l->isDone(); }),
                      sceneLoads_.end());
}

GameObject* Runtime::find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy() && o->name == name) return o.get();
    return nullptr;
}

// --- component life cycle ---

void Runtime::componentAttached(Component& component) {
    components_.push_back(&component);
    if (component.hasFrameCallbacks()) frameComponents_.push_back(&component);
    // During a build the tree is incomplete, so activation is left to endBuild.
    if (!building() && component.gameObject().activeInHierarchy()) activate(component);
}

void Runtime::activate(Component& c) {
    if (c.destroyed_ || !c.gameObject().activeInHierarchy()) return;
    if (!c.awoken_) {
        // The flag is set before the call, so an awake that leads back here does not run twice.
        // The awake may also destroy or deactivate its own object, hence the second check after
        // it.
        c.awoken_ = true;
        c.awake();
        if (c.destroyed_ || !c.gameObject().activeInHierarchy()) return;
    }
    if (c.enabled_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.onEnable();
        // Disabling and enabling again before the first start queues the component twice;
        // runStarts skips the second entry because started_ is set by then.
        if (!c.started_) pendingStart_.push_back(&c);
    }
}

void Runtime::deactivate(Component& c) {
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
    // Sequences stop even when onEnable never ran, since they may have been started without it.
    sequences_.stopAll(&c);
}

void Runtime::runStarts() {
    if (pendingStart_.empty()) return;
    // The spare list is taken, not shared: should a start() run the starts again, that run gets
    // a list of its own.
    std::vector<Component*> batch = std::move(spareStarts_);
    batch.clear();
    // Components enabled by a start() below go into the now empty pendingStart_ and wait for the
    // next run, so the batch does not change while it is walked.
    batch.swap(pendingStart_);
    for (Component* c : batch) {
        if (c->destroyed_ || c->started_) continue;
        if (!c->isActiveAndEnabled()) continue;  // queued again on its next activation
        c->started_ = true;
        c->start();
    }
    batch.clear();
    spareStarts_ = std::move(batch);
}

// --- the frame ---

namespace {

// A started, enabled component of an active object whose type overrides the frame callback `hook`.
bool runsHook(const Component& c, uint8_t hook) {
    return (c.frameHooks() & hook) && c.started() && c.isActiveAndEnabled();
}

}  // namespace

void Runtime::runPhysicsSteps(double posesSetAt) {
    // Takes as many fixed steps as fit into the elapsed time. With a step of 0.02, the clock at
    // 0.10 and the time at 0.15, it runs to 0.12 and 0.14 and stops, since 0.16 is past 0.15. The
    // remaining 0.01 carries over to later frames.
    while (physicsClock_ + time_.fixedDeltaTime <= time_.time + kClockTolerance) {
        physicsClock_ += time_.fixedDeltaTime;
        // The count is fixed first, so a component attached by a fixedUpdate waits for the next
        // step.
        const size_t count = frameComponents_.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = frameComponents_[i];
            if (runsHook(*c, kFixedUpdateHook)) c->fixedUpdate();
        }
        sequences_.resumePhysicsStep();
        if (physics_) physics_->step(time_.fixedDeltaTime, posesSetAt);
    }
}

float Runtime::physicsBlend() const {
    if (time_.fixedDeltaTime <= 0.0f) return 1.0f;
    // The share of a step not yet simulated: clock 0.14, time 0.15 and step 0.02 give 0.5. The
    // tolerance in runPhysicsSteps can put the clock slightly ahead of the time, which makes this
    // negative, so it is held at 0.
    const double blend = (time_.time - physicsClock_) / time_.fixedDeltaTime;
    return blend <= 0.0 ? 0.0f : blend >= 1.0 ? 1.0f : static_cast<float>(blend);
}

void Runtime::step(float realFrameSeconds) {
    mainThread_.runPosted();
    advanceSceneLoads();
    const double posesSetAt = time_.time;  // the scene stands as the last frame left it
    time_.advance(realFrameSeconds);
    runPhysicsSteps(posesSetAt);

    // Starts come before the updates, so a component's first update finds its start done, and
    // after physics, so one started here gets its first fixedUpdate in a later frame.
    runStarts();
    const size_t count = frameComponents_.size();  // components added by updates start next frame
    for (size_t i = 0; i < count; ++i) {
        Component* c = frameComponents_[i];
        if (runsHook(*c, kUpdateHook)) c->update();
    }

    // Sequences, delayed calls and tweens run between the two update passes, so lateUpdate sees
    // what they moved.
    sequences_.resumeFrame();
    delayedCalls_.runDue(time_.time);
    tweens_.update(time_.deltaTime, time_.unscaledDeltaTime);

    // The count is taken anew, but a component attached by an update is still skipped by runsHook
    // until its start has run.
    const size_t lateCount = frameComponents_.size();
    for (size_t i = 0; i < lateCount; ++i) {
        Component* c = frameComponents_[i];
        if (runsHook(*c, kLateUpdateHook)) c->lateUpdate();
    }

    // The camera follows the late updates, so the view matches the positions that are drawn.
    cameraView_ = cameras_.update(*this);
    // Shadows are only drawn; their probes leave the physics world as it is.
    if (cameraView_ && drawHook_) FindShadowGrounds(*this);
    if (drawHook_) drawHook_->draw(*this);

    sequences_.resumeEndOfFrame();
    // Flushing after the draw and the end-of-frame sequences keeps objects marked during the
    // updates in memory while those still run.
    flushDestroyed();
    input_.beginFrame();
}

void Runtime::sendFocus(bool focused) {
    const std::vector<Component*> snapshot = components_;
    for (Component* c : snapshot)
        if (!c->destroyed_ && c->isActiveAndEnabled()) c->onApplicationFocus(focused);
}

void Runtime::sendPause(bool paused) {
    const std::vector<Component*> snapshot = components_;
    for (Component* c : snapshot)
        if (!c->destroyed_ && c->isActiveAndEnabled()) c->onApplicationPause(paused);
}

void Runtime::quit() {
    if (quitting_) return;
    // Set before the callbacks, so an onApplicationQuit that calls quit again returns at once.
    quitting_ = true;
    const std::vector<Component*> snapshot = components_;
    for (Component* c : snapshot)
        if (!c->destroyed_ && c->isActiveAndEnabled()) c->onApplicationQuit();
    // Unlike loadScene, this destroys persistent objects as well.
    for (const auto& o : objects_)
        if (!o->parent()) destroy(*o);
    flushDestroyed();
}

void Runtime::flushDestroyed() {
    // An onDisable or onDestroy may destroy further objects; the loop repeats until none are
    // queued.
    while (!pendingDestroy_.empty()) {
        // Spare lists are taken, not shared: an onDestroy that flushes again gets lists of its own.
        std::vector<GameObject*> batch = std::move(spareDestroyBatch_);
        std::vector<GameObject*> tree = std::move(spareDestroyTree_);
        batch.clear();
        batch.swap(pendingDestroy_);
        for (GameObject* root : batch) {
            tree.assign(1, root);
            // The list grows while it is walked, parents before children, so it is read by index.
            for (size_t i = 0; i < tree.size(); ++i)
                for (Transform* child : tree[i]->transform().children()) tree.push_back(&child->gameObject());
            // The whole tree is disabled before the first onDestroy runs, so no component is torn
            // down while another in the tree is still enabled.
            for (GameObject* o : tree)
                if (o->activeInHierarchy())
                    for (size_t k = 0; k < o->components().size(); ++k) deactivate(*o->components()[k]);
            for (GameObject* o : tree) {
                for (size_t k = 0; k < o->components().size(); ++k) {
                    Component& c = *o->components()[k];
                    if (c.destroyed_) continue;
                    // Needed besides deactivate, which was not called for inactive objects; an
                    // onDisable may also have started new sequences.
                    sequences_.stopAll(&c);
                    delayedCalls_.cancelAll(c);
                    // A component that never woke, such as one on an object that was never active,
                    // gets no onDestroy.
                    if (c.awoken_) c.onDestroy();
                    c.destroyed_ = true;
                    destroyedComponents_.push_back(&c);
                }
            }
            // Detaches the root from a parent that may live on and would otherwise keep a child
            // about to be freed.
            root->transform().setParent(nullptr, false);
        }
        batch.clear();
        tree.clear();
        spareDestroyBatch_ = std::move(batch);
        spareDestroyTree_ = std::move(tree);
        componentsDestroyed_ = true;
    }
    if (!componentsDestroyed_) return;
    componentsDestroyed_ = false;
    // Exactly the components marked destroyed and the objects marked for destruction leave. A few
    // (a shot effect ending mid-match) are searched for in the lists, so that the live components
    // and objects of the scene are not read one by one; more (a scene unloading) are told by their
    // flags. The marks are taken first: a destructor below that destroys more marks them for the
    // next flush.
    std::vector<const Component*> components = std::move(destroyedComponents_);
    std::vector<const GameObject*> objects = std::move(destroyedObjects_);
    destroyedComponents_.clear();
    destroyedObjects_.clear();
    constexpr size_t kFewMarks = 8;
    if (components.size() <= kFewMarks) {
        // A component is in each list once at most, but may wait to start twice (enabled again
        // before its start).
        for (const Component* c : components) {
            if (auto it = std::find(components_.begin(), components_.end(), c); it != components_.end())
                components_.erase(it);
            if (auto it = std::find(frameComponents_.begin(), frameComponents_.end(), c); it != frameComponents_.end())
                frameComponents_.erase(it);
            std::erase(pendingStart_, c);
        }
    } else {
        auto destroyed = [](const Component* c) { return c->destroyed_; };
        std::erase_if(components_, destroyed);
        std::erase_if(frameComponents_, destroyed);
        std::erase_if(pendingStart_, destroyed);
    }
    // The objects are freed only now, after the component lists have let go of their pointers; the
    // flag test above reads the components, so they must still exist there.
    if (objects.size() <= kFewMarks) {
        for (const GameObject* o : objects) {
            auto it = std::find_if(objects_.begin(), objects_.end(),
                                   [o](const std::unique_ptr<GameObject>& each) { return each.get() == o; });
            // An object can be marked twice, when a child is destroyed first and its parent before
            // the flush. The second search finds nothing, and the pointer is merely compared, not
            // followed.
            if (it != objects_.end()) objects_.erase(it);
        }
    } else {
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyRequested(); });
    }
    // Their capacity serves the next flush, unless marks were made meanwhile.
    components.clear();
    objects.clear();
    // A destructor above may have added new marks; moving the old list back over them would lose
    // them.
    if (destroyedComponents_.empty()) destroyedComponents_ = std::move(components);
    if (destroyedObjects_.empty()) destroyedObjects_ = std::move(objects);
}

}  // namespace rt
