/*
 * Assembles two dialogs in code and leaves both hidden: a row of weapon slot buttons on a dark
 * backdrop, and a yes/no box. The slot dialog is linked both ways, since each slot helper points
 * at the dialog and the dialog lists its helpers, and is then entered in the shop's links together
 * with the backdrop. The yes/no panel gets references to its texts, button faces and colours, and
 * its two buttons call back into it by method name. Both dialogs take their colours from one
 * shared palette that lives as long as the program.
 */
#include "content/screens/ShopDialogs.hpp"

#include <string>

#include "content/screens/ScreenWidgets.hpp"
#include "economy/ItemsTypes.hpp"
#include "economy/ShopManager.hpp"
#include "economy/dialogs/WeaponDialogPanel.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "ui/dialogs/UniversalYesNoPanel.hpp"
#include "ui/palette/PaletteColor.hpp"
#include "ui/shop/DialogSlotHelper.hpp"
#include "ui/transitions/ActivableImageComponent.hpp"

namespace content::screens {
namespace {

using Vantrel::CustomizableUI::ActivableImageComponent;
using Vantrel::CustomizableUI::ImageTransition;
using Vantrel::CustomizableUI::PaletteColor;

// The dialogs' palette: lit and dimmed looks of the slot icons, and the two
// button colours of the yes/no dialog. Settings assets of the scene.
struct Palette {
    std::shared_ptr<PaletteColor> lit = std::make_shared<PaletteColor>(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    std::shared_ptr<PaletteColor> dimmed = std::make_shared<PaletteColor>(engine::Color{0.4f, 0.4f, 0.4f, 1.0f});
    std::shared_ptr<PaletteColor> master = std::make_shared<PaletteColor>(engine::Color{0.2f, 0.7f, 0.2f, 1.0f});
    std::shared_ptr<PaletteColor> slave = std::make_shared<PaletteColor>(engine::Color{0.7f, 0.2f, 0.2f, 1.0f});
};

// Created on first use and kept until the program ends. The colours are handed out as raw pointers
// wrapped in Ref, so these shared pointers are what keeps them alive for the icons and the yes/no
// panel.
Palette& palette() {
    static Palette p;
    return p;
}

// An icon that changes tint between the lit and the dimmed colour when it is switched. Its image
// ignores touches, so a press on it reaches the button it lies on.
ActivableImageComponent& switchableIcon(engine::GameObject& parent, const char* name, engine::Vec2 size) {
    engine::GameObject& o = box(parent, name, size);
    engine::Image& image = o.addComponent<engine::Image>();
    image.raycastTarget = false;
    ActivableImageComponent& icon = o.addComponent<ActivableImageComponent>();
    icon.activableImage.image = engine::Ref<engine::Image>(&image);
    icon.Transitor().transition = ImageTransition::ColorTint;
    icon.Transitor().colorTintData.activeColor = engine::Ref<PaletteColor>(palette().lit.get());
    icon.Transitor().colorTintData.inactiveColor = engine::Ref<PaletteColor>(palette().dimmed.get());
    return icon;
}

// The face image is both the button's target graphic and its background. Callers that recolour the
// face later pass `background` to receive it; with null it is simply not reported.
engine::Button& button(engine::GameObject& parent, const char* name, engine::Vec2 size, engine::Vec2 at,
                       engine::Image** background = nullptr) {
    engine::GameObject& o = box(parent, name, size, at);
    engine::Image& face = o.addComponent<engine::Image>();
    engine::Button& b = o.addComponent<engine::Button>();
    b.targetGraphic = &face;
    if (background) *background = &face;
    return b;
}

}  // namespace

Game::WeaponDialogPanel& buildWeaponSlotDialog(engine::Scene& scene, Game::Shop::ShopManager& shop, int slots) {
    engine::GameObject& root = scene.createObject(std::string(kShopDialogs), true);
    root.addComponent<engine::Canvas>().sortingOrder = 10;
    engine::GameObject& placeholder = root.createChild("Placeholder", true);
    // Anchors in opposite corners with a zero size delta stretch the backdrop over the whole
    // canvas at any resolution.
    rectOf(placeholder).setAnchorMin({0.0f, 0.0f});
    rectOf(placeholder).setAnchorMax({1.0f, 1.0f});
    rectOf(placeholder).setSizeDelta({0.0f, 0.0f});
    placeholder.addComponent<engine::Image>().setColor(engine::Color{0.0f, 0.0f, 0.0f, 0.6f});

    const float width = 160.0f;
    // The dialog is as wide as its slots together, 160 units each, so the 140-unit buttons stand
    // 20 units apart. With zero slots the width is 0 and no button is made.
    engine::GameObject& dialogObject = box(placeholder, "WeaponDialog", {width * static_cast<float>(slots), 200.0f});
    Game::WeaponDialogPanel& dialog = dialogObject.addComponent<Game::WeaponDialogPanel>();
    dialog.DialogPanelTypes = {Game::ItemsTypes::Weapon};
    for (int i = 0; i < slots; ++i) {
        // Centres the row on the dialog: three slots land at -160, 0 and 160, two slots at -80 and
        // 80.
        const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(slots - 1)) * width;
        const std::string name = "Slot" + std::to_string(i);
        engine::Button& b = button(dialogObject, name.c_str(), {140.0f, 140.0f}, {x, 0.0f});
        Game::DialogWeaponSlotHelper& slot = b.gameObject().addComponent<Game::DialogWeaponSlotHelper>();
        slot.DialogPanel = engine::Ref<Game::ShopDialogPanel>(&dialog);
        // The helper carries its own number, counted from 0 from left to right, and the helpers
        // are appended to the dialog in the same order.
        slot.SlotIndex = i;
        slot.Button = engine::Ref<engine::Button>(&b);
        slot.ButtonIcon =
            engine::Ref<ActivableImageComponent>(&switchableIcon(b.gameObject(), "Frame", {140.0f, 140.0f}));
        slot.ItemIcon = engine::Ref<ActivableImageComponent>(&switchableIcon(b.gameObject(), "Icon", {100.0f, 100.0f}));
        dialog.DialogHelpers.emplace_back(&slot);
    }
    // The dialog is a child of the backdrop, so it shows only when both are active; the canvas
    // root itself stays active.
    dialogObject.setActive(false);
    placeholder.setActive(false);

    shop.Links.DialogPanelPlaceholder = engine::Ref<engine::Transform>(&placeholder.transform());
    // The shop's entry refers to this very scene object, already wired to its slots.
    shop.Links.DialogPanelPrefabs.emplace_back(&dialog);
    return dialog;
}

Game::UniversalYesNoPanel& buildYesNoPanel(engine::Scene& scene) {
    engine::GameObject& root = scene.createObject(std::string(kYesNoPanel), true);
    // Higher than the shop canvas at 10, so a question raised from the shop is drawn over the slot
    // dialog.
    root.addComponent<engine::Canvas>().sortingOrder = 100;
    Game::UniversalYesNoPanel& panel = root.addComponent<Game::UniversalYesNoPanel>();

    engine::GameObject& content = box(root, "Content", {700.0f, 420.0f});
    content.addComponent<engine::Image>();
    // The parts stack without overlap: the header covers 120 to 200, the message -50 to 110 and
    // the buttons -185 to -95, inside a box that reaches 210 units up and down.
    engine::GameObject& header = box(content, "Header", {700.0f, 80.0f}, {0.0f, 160.0f});
    panel.HeaderText = engine::Ref<engine::Text>(&label(header, "Text", {700.0f, 80.0f}));
    panel.MessageText = engine::Ref<engine::Text>(&label(content, "Message", {640.0f, 160.0f}, {0.0f, 30.0f}));
    engine::Image* yesFace = nullptr;
    engine::Image* noFace = nullptr;
    engine::Button& yes = button(content, "YesButton", {240.0f, 90.0f}, {-150.0f, -140.0f}, &yesFace);
    engine::Button& no = button(content, "NoButton", {240.0f, 90.0f}, {150.0f, -140.0f}, &noFace);
    label(yes.gameObject(), "Label", {240.0f, 90.0f}).text = "YES";
    label(no.gameObject(), "Label", {240.0f, 90.0f}).text = "NO";
    // The handlers are stored by name, so renaming YesClick or NoClick in the panel means changing
    // these strings too.
    yes.onClick.addStored(engine::Ref<engine::Component>(&panel), "YesClick");
    no.onClick.addStored(engine::Ref<engine::Component>(&panel), "NoClick");

    panel.Content = engine::Ref<engine::GameObject>(&content);
    // The header box is passed apart from its text, so the panel can switch the whole header
    // without touching the message.
    panel.HeaderContent = engine::Ref<engine::GameObject>(&header);
    panel.YesButton = engine::Ref<engine::Button>(&yes);
    panel.m_MasterBackground = engine::Ref<engine::Image>(yesFace);
    panel.m_SlaveBackground = engine::Ref<engine::Image>(noFace);
    panel.m_MasterColor = engine::Ref<PaletteColor>(palette().master.get());
    panel.m_SlaveColor = engine::Ref<PaletteColor>(palette().slave.get());
    // Just the content is hidden. The root and its panel component stay active, so the component
    // can wake while the dialog is closed.
    content.setActive(false);
    return panel;
}

}  // namespace content::screens
