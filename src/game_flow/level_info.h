#pragma once
// The contract of every level's controller: the level loader initialises it when the level is
// shown (with the level's configuration asset, if the level is one) and deinitialises it when
// the level is hidden.

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/type_name.h"
#include "platform/scene/component.h"

namespace skrivo {

// Base of the configuration assets that describe a level without a template of its own.
class LevelConfig {
public:
    virtual ~LevelConfig() = default;
};

class LevelInfo : public platform::Component {
public:
    virtual void Initialize(std::shared_ptr<LevelConfig> config) { m_baseLevelConfig = std::move(config); }
    virtual void DeInitialize() { m_baseLevelConfig.reset(); }
    virtual void Tick() {}

    const std::shared_ptr<LevelConfig>& BaseLevelConfig() const { return m_baseLevelConfig; }

private:
    std::shared_ptr<LevelConfig> m_baseLevelConfig;
};

// A level controller with its own configuration class. Handing it a configuration of another
// class is a programming error (std::bad_cast); none is accepted.
template <typename T>
class LevelInfoOf : public LevelInfo {
    static_assert(std::is_base_of_v<skrivo::LevelConfig, T>,
                  "a level configuration derives from LevelConfig");

public:
    void Initialize(std::shared_ptr<skrivo::LevelConfig> config) override {
        LevelInfo::Initialize(config);
        if (config) {
            auto typed = std::dynamic_pointer_cast<T>(config);
            if (!typed) {
                throw std::bad_cast();
            }
            m_levelConfig = std::move(typed);
        } else {
            m_levelConfig.reset();
        }
    }
    void DeInitialize() override {
        m_levelConfig.reset();
        LevelInfo::DeInitialize();
    }

    const std::shared_ptr<T>& LevelConfig() const { return m_levelConfig; }

private:
    std::shared_ptr<T> m_levelConfig;
};

}  // namespace skrivo
