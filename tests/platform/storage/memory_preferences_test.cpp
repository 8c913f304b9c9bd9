/*
 * Runs the shared preferences contract on the in-memory store, with a new MemoryPreferences made
 * for each test.
 */
#include "platform/storage/memory_preferences.h"

#include "preferences_contract.h"

namespace platform::testing {
namespace {

INSTANTIATE_TEST_SUITE_P(Memory, PreferencesContract, ::testing::Values(PreferencesFactory([] {
                             return std::unique_ptr<IPreferences>(std::make_unique<MemoryPreferences>());
                         })));

}  // namespace
}  // namespace platform::testing
