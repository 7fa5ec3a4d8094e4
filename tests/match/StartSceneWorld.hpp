#pragma once
// The smallest world the character tests need: a runtime whose start scene is up (content
// from the shipped data, preferences in a fresh temporary folder) and the loaded rig.
#include "TempFolder.hpp"
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "boot/StartScene.hpp"
#include "core/content/ContentLoader.hpp"
#include "match/character/RigLoader.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Preferences.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/physics/BoxCollider.hpp"

class StartSceneWorld {
public:
    StartSceneWorld(uint64_t seed, const std::string& stem) {
        dir_ = MakeTempFolder(stem);
        runtime_ = std::make_unique<rt::Runtime>(seed);
        runtime_->setPreferences(rt::Preferences::Open(dir_, err_));
        const std::filesystem::path data = std::filesystem::path(GAME_SOURCE_DIR) / "data";
        BuildStartScene(*runtime_, ContentLoader::Load(data));
        rig_ = RigLoader::Load(data);
    }
    ~StartSceneWorld() {
        runtime_.reset();
        std::filesystem::remove_all(dir_);
    }
    StartSceneWorld(const StartSceneWorld&) = delete;
    StartSceneWorld& operator=(const StartSceneWorld&) = delete;

    rt::Runtime& runtime() { return *runtime_; }
    const RigData& rig() const { return rig_; }
    // A wide static floor whose top is at y 0.
    void AddFloor(float side) {
        rt::GameObject& floor = runtime_->createObject("Floor");
        floor.addComponent<rt::BoxCollider>(glm::vec3(side, 1.0f, side));
        floor.transform().setLocalPosition({0.0f, -0.5f, 0.0f});
    }

private:
    std::filesystem::path dir_;
    std::ostringstream err_;
    std::unique_ptr<rt::Runtime> runtime_;
    RigData rig_;
};
