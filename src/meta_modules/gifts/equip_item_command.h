#pragma once
// Swaps which item is equipped: unequips the old id, equips the new one (others of its class
// stay equipped), saves the User and tells the signal bus with EquipItemSignal. Made by the
// factory the gifts installer binds: IFactory<EquipItemCommand, std::string, std::string>.

#include <memory>
#include <string>

#include "framework/commands/command.h"

namespace platform {
class Container;
class SignalBus;
}  // namespace platform

namespace skrivo {

class User;

struct EquipItemSignal {
    std::string OldItemId;
    std::string NewItemId;
};

class EquipItemCommand final : public AbstractCommand {
public:
    EquipItemCommand(std::string oldEquippedItemId, std::string newEquippedItemId)
        : m_oldEquippedItemId(std::move(oldEquippedItemId)), m_newEquippedItemId(std::move(newEquippedItemId)) {}

    void Inject(platform::Container& container);
    // Completes with true.
    void Execute() override;

private:
    std::shared_ptr<User> m_user;
    std::shared_ptr<platform::SignalBus> m_signalBus;
    std::string m_oldEquippedItemId;
    std::string m_newEquippedItemId;
};

}  // namespace skrivo
