#pragma once
// A scope whose random draws depend on a seed alone: it saves the global generator's state,
// reseeds it, and puts the saved state back when it ends, so the rest of the game's random
// sequence goes on as if the scope had never drawn.
//
//   {
//       PredictableRandom scope(levelIndex);
//       int pick = GlobalRandom::Range(0, count);
//   }

#include <cstdint>

#include "framework/utilities/global_random.h"

namespace skrivo {

class PredictableRandom {
public:
    explicit PredictableRandom(int32_t initSeed) : m_saved(GlobalRandom::GetState()) {
        GlobalRandom::InitState(initSeed);
    }
    ~PredictableRandom() { Dispose(); }
    PredictableRandom(const PredictableRandom&) = delete;
    PredictableRandom& operator=(const PredictableRandom&) = delete;

    // Restores the saved state; later calls do nothing.
    void Dispose() {
        if (!m_disposed) {
            m_disposed = true;
            GlobalRandom::SetState(m_saved);
        }
    }

private:
    RandomState m_saved;
    bool m_disposed = false;
};

}  // namespace skrivo
