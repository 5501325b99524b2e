/*
 * Builds the tabs and stat rows of the upgrade screen and turns a press on a row into a stored
 * level. Enabling the screen runs Init, which fills the tabs and then shows group 0 through
 * SetGroup; that rebuilds the rows with CreateView and fills them in with UpdateViews. A raise
 * writes the points and the level and then refreshes the rows, and a change of the points counter
 * leads to the same refresh. m_Records pairs each row with its entry in the upgrade list and holds
 * until the next CreateView.
 */
#include "ui/upgrade/UpgradeManager.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "economy/PlayerInfoManager.hpp"
#include "economy/ReceiveResourcePanel.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Graphic.hpp"
#include "foundation/common/ExtensionMethods.hpp"
#include "player/body/Player.hpp"
#include "player/stats/StatsManager.hpp"
#include "services/ads/AdsManager.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"

ENGINE_REGISTER_TYPE(Game::UpgradeManager, "Game.UpgradeManager", engine::Behaviour) {
    t.method("Callback_OnClickAddSP", &Game::UpgradeManager::Callback_OnClickAddSP);
}

namespace Game {
namespace {

// Works byte by byte. The lambda takes unsigned char because toupper is undefined for negative
// values, which the bytes of non-ASCII text can be.
std::string upperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The table counts level 0, so six values mean levels 0 to 5. The cast comes before the
// subtraction: an empty table gives -1, and CanRaiseStat then refuses any stored level from 0 up.
int topLevel(const StatsMas& entry) { return static_cast<int>(entry.values.size()) - 1; }

}  // namespace

void UpgradeManager::Init() {
    m_PlayerInteractionsManager = engine::Ref<PlayerInteractionsManager>(PlayerInteractionsManager::Instance());
    m_CurrentGroup = 0;
    if (!m_PlayerInteractionsManager) return;
    InitTabButtons();
    SetGroup(0);
}

void UpgradeManager::PlayClick() {
    if (uiAudioSource) uiAudioSource->play();
}

void UpgradeManager::InitTabButtons() {
    if (!m_TabButtonHolder || !m_StatGroupButtonObject) return;
    // Init runs on every enable, so the old buttons go first or the tabs would pile up; the
    // controller's observers of those buttons are cleared with them.
    ExtensionMethods::DestroyChildrens(*m_TabButtonHolder);
    if (m_TabController) m_TabController->Clear();
    engine::World& world = gameObject().world();
    for (int i = 0; i < static_cast<int>(m_StatGroups.size()); ++i) {
        StatGroupButton& button = world.instantiate(*m_StatGroupButtonObject, m_TabButtonHolder.get());
        button.gameObject().setActive(true);
        if (const UpgradeGroup* group = m_StatGroups[static_cast<std::size_t>(i)].get()) button.SetIcon(group->m_Icon);
        // The handler holds a Ref and looks it up on each click, so a click after the manager is
        // gone does nothing.
        engine::Ref<UpgradeManager> self(this);
        if (button.m_Button)
            button.m_Button->onClick.add([self, i] {
                if (UpgradeManager* m = self.get()) {
                    m->SetGroup(i);
                    m->PlayClick();
                }
            });
        // Observers are added in group order, a null group included, so an observer's position
        // equals the index that SetGroup writes to m_CurrentTab.
        if (m_TabController) m_TabController->AddTabObserver(button.m_Background.get(), &button.transform());
    }
}

void UpgradeManager::SetGroup(int index) {
    m_CurrentGroup = index;
    if (m_TabController) m_TabController->m_CurrentTab = index;
    CreateView();
    UpdateViews();
}

void UpgradeManager::CreateView() {
    if (m_ContentHolder) ExtensionMethods::DestroyChildrens(*m_ContentHolder);
    // Cleared ahead of the early returns below, so a bad index or a missing reference leaves an
    // empty tab and no records of destroyed rows.
    m_Records.clear();
    if (m_CurrentGroup < 0 || m_CurrentGroup >= static_cast<int>(m_StatGroups.size())) return;
    const UpgradeGroup* group = m_StatGroups[static_cast<std::size_t>(m_CurrentGroup)].get();
    UpgradeList* list = m_StatList.get();
    if (!group || !group->Details() || !list || !m_StatItemViewObject || !m_ContentHolder) return;
    engine::World& world = gameObject().world();
    for (StatsList stat : *group->Details()) {
        // The pointer is kept in the record and in the click handler, so the entry must stay at
        // its address for as long as the row exists.
        StatsMas* entry = list->GetStatMas(stat);
        if (!entry) {
            engine::log::warning("UpgradeManager: the upgrade list has no entry for " + std::string(StatName(stat)),
                                 this);
            continue;
        }
        const StatIcon definition = m_StatDefenition ? m_StatDefenition->GetDefinition(stat) : StatIcon{};
        StatItemView& row = world.instantiate(*m_StatItemViewObject, m_ContentHolder.get());
        row.gameObject().setActive(true);
        row.SetIcon(definition.Icon());
        // The name is upper-cased before SetName translates it, so the lookup gets the upper-case
        // form as its key.
        row.SetName(upperCase(definition.ShowedName()));
        engine::Ref<UpgradeManager> self(this);
        if (row.m_RaiseButton)
            row.m_RaiseButton->onClick.add([self, entry] {
                if (UpgradeManager* m = self.get()) {
                    m->RaiseStat(*entry);
                    m->PlayClick();
                }
            });
        m_Records.push_back({engine::Ref<StatItemView>(row), entry});
    }
}

void UpgradeManager::UpdateViews() {
    for (StatViewStruct& record : m_Records) {
        StatItemView* view = record.view.get();
        if (!view || !record.stat) continue;
        // The range goes first, so that the level is set against this stat's own range and not the
        // one the row had before.
        view->SetMaxProgress(topLevel(*record.stat));
        view->SetProgress(StatsManager::GetStat(record.stat->stat));
        const bool can = CanRaiseStat(*record.stat);
        view->SetActivePlus(can);
        if (engine::Button* raise = view->m_RaiseButton.get()) {
            raise->setInteractable(can);
            if (engine::Graphic* face = raise->targetGraphic.get())
                face->setColor(can ? m_ColorCanRaise : m_ColorCanNotRaise);
        }
    }
}

bool UpgradeManager::CanRaiseStat(const StatsMas& entry) const {
    if (!PlayerInfoManager::Instance()) return false;
    return StatsManager::GetStat(entry.stat) < topLevel(entry) && PlayerInfoManager::UpgradePoints() > 0;
}

// Checks again by itself, so a click on a stale row costs nothing. With 3 points and level 2, the
// points become 2 and level 3 is stored. The level must be saved before UpdateStats, which
// re-applies the stats to the player, and the rows are refreshed last, when both values are final.
void UpgradeManager::RaiseStat(StatsMas& entry) {
    if (!CanRaiseStat(entry)) return;
    const int level = StatsManager::GetStat(entry.stat);
    PlayerInfoManager::SetUpgradePoints(PlayerInfoManager::UpgradePoints() - 1);
    StatsManager::SaveStat(entry.stat, level + 1);
    if (PlayerInteractionsManager* interactions = m_PlayerInteractionsManager.get())
        if (Player* player = interactions->Player()) player->UpdateStats(true);
    UpdateViews();
}

void UpgradeManager::OnSPvalueChange(int) { UpdateViews(); }

void UpgradeManager::Callback_OnClickAddSP() {
    // The callback captures nothing of the screen, so the grant does not depend on the screen
    // still being there. It adds to the points as they stand when it runs, not when the button was
    // pressed.
    AdsManager::ShowRewardVideo("", [] {
        if (!PlayerInfoManager::Instance()) return;
        PlayerInfoManager::SetUpgradePoints(PlayerInfoManager::UpgradePoints() + PointsPerVideo);
        if (ReceiveResourcePanel* popup = ReceiveResourcePanel::Ins()) popup->OpenSkillPointPanel(PointsPerVideo);
    });
}

void UpgradeManager::onEnable() {
    Init();
    if (PlayerInfoManager* counters = PlayerInfoManager::Instance())
        pointsListener =
            counters->AddOnValueChangedEvent(PlayerInfoType::UpgradePoints, *this, &UpgradeManager::OnSPvalueChange);
}

void UpgradeManager::onDisable() {
    // Removal names the same event, object and method as onEnable. The counters may already be
    // gone here; the listener id is reset either way.
    if (PlayerInfoManager* counters = PlayerInfoManager::Instance())
        counters->RemoveOnValueChangedEvent(PlayerInfoType::UpgradePoints, *this, &UpgradeManager::OnSPvalueChange);
    pointsListener = {};
}

}  // namespace Game
