/*
 * Swaps the equipped item on the user, saves, announces the change and completes, in that order,
 * so signal listeners run after the save call. The signal bus is optional; the user is not.
 */
#include "meta_modules/gifts/equip_item_command.h"

#include "platform/core/container.h"
#include "platform/core/signal_bus.h"
#include "player_data/user.h"

namespace skrivo {

void EquipItemCommand::Inject(platform::Container& container) {
    m_user = container.Resolve<User>();
    m_signalBus = container.TryResolve<platform::SignalBus>();
}

void EquipItemCommand::Execute() {
    auto keepAlive = KeepAlive();
    m_user->UnequipItem(m_oldEquippedItemId);
    m_user->EquipItem(m_newEquippedItemId, false);
    m_user->Save();
    if (m_signalBus) m_signalBus->Fire(EquipItemSignal{m_oldEquippedItemId, m_newEquippedItemId});
    OnCompleted(true);
}

}  // namespace skrivo
