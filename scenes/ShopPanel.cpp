/*
 * Builds the shop page from the layout named by kShopLayout: tabs, three item rows of which one
 * shows at a time, a colour grid, the buy and free-view buttons and a confirmation card. The
 * buying itself is left to the ChangeEquipment component on the page, which receives the
 * containers, templates and card parts made here. The tabs call GameMenu instead, which gets the
 * three pages to switch between. Each time the page is enabled, ShopOpened has ChangeEquipment
 * create its items again, so the rows start empty here.
 */
#include <string>

#include "engine/anim/AnimationLibrary.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "scenes/HudWidgets.h"
#include "scenes/MenuPanels.h"
#include "scenes/EquipmentDefinitions.h"
#include "scenes/ShopLayout.h"
#include "screens/GameMenu.h"
#include "shop/ChangeEquipment.h"

using eng::JsonValue;

namespace {

// The shop fills its rows afresh each time it opens: what was bought or won elsewhere shows.
class ShopOpened : public eng::Cloneable<ShopOpened> {
public:
    // Empty until BuildShopPanel assigns it just after adding the component; an enable before that
    // does nothing.
    eng::Ref<ChangeEquipment> shop;
    void OnEnable() override {
        if (shop) shop->CreateItems();
    }
};

// One item button: the icon with its button, child 0 the price tag (child 0 the gold price,
// child 1 the view-coin price), child 1 the mark of the worn item.
eng::Object* ItemButtonTemplate(eng::World& world, const JsonValue& look) {
    // The children are found by index, so their order of creation is part of the contract: Price
    // before Equipped, and inside Price the gold text before ViewPrice.
    eng::Object* button = world.CreateTemplate("ItemButton");
    Place(*button, Placement(0.0f, 0.5f, 0.0f, 0.0f, look.Required<glm::vec2>("size")));
    auto* icon = button->AddComponent<eng::Image>();
    icon->preserveAspect = true;
    button->AddComponent<eng::Button>();

    const glm::vec2 tag = look.Required<glm::vec2>("tagSize");
    const float textSize = look.Required<float>("textSize");
    eng::Image* price = MakePanel(world, "Price", button, Placement(0.5f, 0.0f, 0.0f, -6.0f, tag), look.Required<eng::Color>("tagColor"),
                                  tag.y * 0.5f);
    // A press on the tag passes through to the icon's button behind it; the same goes for the view
    // tag and the mark.
    price->raycastTarget = false;
    // The price texts are left empty in the template, since they differ from item to item.
    MakeLabel(world, "Gold", &price->GetObject(), Placement(0.5f, 0.5f, 0.0f, 0.0f, tag), "", textSize,
              look.Required<eng::Color>("gold"), true);
    eng::Image* view = MakePanel(world, "ViewPrice", &price->GetObject(), Placement(1.0f, 1.0f, 10.0f, 30.0f, 48.0f, 30.0f),
                                 look.Required<eng::Color>("viewTag"), 15.0f);
    view->raycastTarget = false;
    MakeLabel(world, "View", &view->GetObject(), Placement(0.5f, 0.5f, 0.0f, 0.0f, 48.0f, 30.0f), "", textSize * 0.9f,
              look.Required<eng::Color>("view"), true);
    eng::Image* mark = MakeIcon(world, "Equipped", button, Placement(1.0f, 1.0f, 4.0f, 4.0f, 40.0f, 40.0f),
                                look.Required<std::string>("mark"), look.Required<eng::Color>("markColor"));
    mark->raycastTarget = false;
    return button;
}

// A row of items that scrolls sideways inside the panel: the page object, and the row.
eng::Object* ItemPage(eng::World& world, eng::Object& content, const std::string& name, const JsonValue& row,
                      float spacing, eng::Ref<eng::Object>& container) {
    // The default placement doesn't matter, as all of it is replaced below.
    eng::Object* page = MakeRect(world, name, &content, {});
    auto* rect = page->GetComponent<eng::RectTransform>();
    // Stretched along the content's top edge: with top 70 and height 160, the page takes the full
    // width from 70 to 230 below that edge.
    rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect->pivot = {0.5f, 1.0f};
    rect->anchoredPosition = {0.0f, -row.Required<float>("top")};
    rect->sizeDelta = {0.0f, row.Required<float>("height")};
    page->AddComponent<eng::Image>()->color = row.Required<eng::Color>("back");
    // Cuts off the items that are scrolled past the page's sides.
    page->AddComponent<eng::RectMask>();
    // Starts without width because it holds no items yet; it hangs at the middle of the left edge,
    // 10 in.
    eng::Object* items = MakeRect(world, "Items", page, Placement(0.0f, 0.5f, 10.0f, 0.0f, 0.0f, 150.0f));
    auto* layout = items->AddComponent<eng::HorizontalLayoutGroup>();
    layout->spacing = spacing;
    layout->childAlignment = eng::TextAnchor::MiddleLeft;
    auto* scroll = page->AddComponent<eng::ScrollRect>();
    scroll->content = items->GetComponent<eng::RectTransform>();
    scroll->vertical = false;
    // Hands the row back through the caller's reference, here a field of ChangeEquipment, which
    // thereby knows where this page's items go.
    container = items;
    return page;
}

// The three page tabs; keys and pad start on the first.
void BuildTabs(eng::World& world, eng::Object& content, const JsonValue& look, GameMenu* menu) {
    const glm::vec2 size = look.Required<glm::vec2>("size");
    const float gap = look.Required<float>("gap");
    const std::vector<std::string> labels = look.Required<std::vector<std::string>>("labels");
    // In the order of the layout's labels, which are matched by position alone: label 0 calls
    // btnHAT, label 1 btnWEA, label 2 btnGLO.
    void (GameMenu::*pages[])() = {&GameMenu::btnHAT, &GameMenu::btnWEA, &GameMenu::btnGLO};
    // The loop reads exactly three labels, so another count is reported as a layout error instead
    // of being indexed past its end.
    if (labels.size() != 3) look.Required("labels").Fail("expected the three page names");
    for (int i = 0; i < 3; ++i) {
        PillLook pill;
        pill.color = look.Required<eng::Color>("color");
        pill.label = labels[static_cast<std::size_t>(i)];
        // Tabs of width 180 with a gap of 12 start at 0, 192 and 384.
        eng::Button* tab = MakePillButton(world, "Tab" + std::to_string(i), &content,
                                          Placement(0.0f, 1.0f, static_cast<float>(i) * (size.x + gap), 0.0f, size), pill,
                                          look.Required<float>("textSize"));
        if (i == 0)
            if (auto* scope = eng::ScopeOf(*tab)) scope->firstSelected = tab;
        // A copy for the listener, which outlives the local table and the loop counter.
        auto page = pages[i];
        tab->onClick.AddListener([menu, page] {
            if (menu) (menu->*page)();
        });
    }
}

// The parameter top is the distance below the content's top edge at which the title starts; the
// caller works it out from the item row.
void BuildColors(eng::World& world, eng::Object& content, const JsonValue& look, ChangeEquipment& shop, float top) {
    const float titleSize = look.Required<float>("titleSize");
    MakeLabel(world, "ColourTitle", &content, Placement(0.0f, 1.0f, 4.0f, -top, 300.0f, titleSize + 8.0f),
              look.Required<std::string>("title"), titleSize, look.Required<eng::Color>("titleColor"), true)
        ->alignment = eng::TextAnchor::MiddleLeft;
    const glm::vec2 cell = look.Required<glm::vec2>("cell");
    const float gap = look.Required<float>("gap");
    // The title is titleSize + 8 high and the view starts at titleSize + 12, which leaves 4
    // between them. With top 244 and titleSize 24, the title ends at 276 and the view starts at
    // 280.
    eng::Object* view = MakeRect(world, "Colours", &content,
                                 Placement(0.0f, 1.0f, 0.0f, -top - titleSize - 12.0f, 400.0f, look.Required<float>("viewHeight")));
    // A lighter ground than the panel's, so the darkest colours stand out too.
    auto* ground = view->AddComponent<eng::Image>();
    ground->color = look.Required<eng::Color>("back");
    ground->cornerRadius = look.Required<float>("radius");
    view->AddComponent<eng::RectMask>();
    eng::Object* grid = MakeRect(world, "Grid", view, Placement(0.0f, 1.0f, 0.0f, 0.0f, 400.0f, 0.0f));
    auto* layout = grid->AddComponent<eng::GridLayoutGroup>();
    layout->cellSize = cell;
    layout->spacing = {gap, gap};
    layout->constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
    // The columns must fit the view's width of 400, since the grid scrolls only up and down and
    // the mask cuts off the rest. Seven cells of 44 with gaps of 8 and the left padding of 4 need
    // 360.
    layout->constraintCount = look.Required<int>("columns");
    layout->padding.left = layout->padding.top = gap * 0.5f;
    auto* scroll = view->AddComponent<eng::ScrollRect>();
    scroll->content = grid->GetComponent<eng::RectTransform>();
    scroll->horizontal = false;
    shop.panColorContainer = grid;

    // The template fixes size, corner and button; no colour is set, as that is what tells the
    // copies apart.
    eng::Object* swatch = world.CreateTemplate("ColourButton");
    Place(*swatch, Placement(0.0f, 1.0f, 0.0f, 0.0f, cell));
    auto* image = swatch->AddComponent<eng::Image>();
    image->cornerRadius = look.Required<float>("radius");
    swatch->AddComponent<eng::Button>();
    shop.prefabsBtnColor = swatch;
}

// The confirmation card over the shop: the item's picture and a button per currency, each
// with its price as child 1.
void BuildConfirm(eng::World& world, eng::Object& content, const JsonValue& look, ChangeEquipment& shop) {
    // The shade fills the whole content and is the parent of the card, so showing or hiding this
    // one object does it for both.
    eng::Object* shade = MakeFill(world, "Confirm", &content);
    shade->AddComponent<eng::Image>()->color = look.Required<eng::Color>("shade");
    const glm::vec2 size = look.Required<glm::vec2>("card");
    eng::Image* card = MakePanel(world, "Card", shade, Placement(0.5f, 0.5f, 0.0f, 0.0f, size), look.Required<eng::Color>("cardColor"),
                                 look.Required<float>("radius"));
    eng::Object& body = card->GetObject();
    MakeLabel(world, "Title", &body, Placement(0.5f, 1.0f, 0.0f, -18.0f, size.x - 140.0f, 40.0f), look.Required<std::string>("title"),
              look.Required<float>("titleSize"), look.Required<eng::Color>("titleColor"), true);
    // Built without a picture; ChangeEquipment reaches it through imageConfirm to show the item in
    // question.
    auto* picture = MakeIcon(world, "Picture", &body, Placement(0.5f, 0.5f, 0.0f, 10.0f, look.Required<glm::vec2>("picture")), "");
    picture->preserveAspect = true;
    shop.imageConfirm = picture;

    const glm::vec2 pay = look.Required<glm::vec2>("paySize");
    const float textSize = look.Required<float>("payTextSize");
    // The key serves twice, as the name of the layout part to read and as the name of the button.
    // The pill gets an icon but no label text, as the price depends on the item.
    const auto payButton = [&](const char* key, float x) {
        const JsonValue own = look.Required(key);
        PillLook pill;
        pill.color = own.Required<eng::Color>("color");
        pill.icon = own.Required<std::string>("icon");
        return &MakePillButton(world, key, &body, Placement(0.5f, 0.0f, x, 22.0f, pay), pill, textSize)->GetObject();
    };
    // The two centres lie half a button plus 10 to either side of the middle: with a width of 200
    // that is -110 and 110, leaving 20 between the buttons.
    shop.btnConfirmGold = payButton("gold", -pay.x * 0.5f - 10.0f);
    shop.btnConfirmView = payButton("view", pay.x * 0.5f + 10.0f);
    const float closeSize = look.Required<float>("closeSize");
    eng::Button* close = MakeRoundButton(world, "Close", &body, Placement(1.0f, 1.0f, -12.0f, -12.0f, closeSize, closeSize),
                                         look.Required<eng::Color>("closeColor"), "UI/Icons/close.svg", 0.5f);
    // The listener holds a Ref and checks it before hiding the card.
    eng::Ref<eng::Object> self = shade;
    close->onClick.AddListener([self] {
        if (self) self->SetActive(false);
    });
    // Keys and pad stay on the card while it is up; back closes it without buying.
    auto* scope = shade->AddComponent<eng::FocusScope>();
    scope->modal = true;
    // Needs btnConfirmGold, so the pay buttons have to be built first.
    scope->firstSelected = shop.btnConfirmGold->GetComponent<eng::Button>();
    // Back goes through the close button's own click, so there is a single way of closing to
    // maintain.
    scope->onBack.AddListener([close] { close->Click(); });
    shop.panConfirm = shade;
    // Hidden until an item is to be confirmed; panConfirm is the handle for showing it.
    shade->SetActive(false);
}

// Stacks two buttons in the bottom right corner, buy at the bottom and the free view above it,
// both wired straight to ChangeEquipment.
void BuildBuyAndView(eng::World& world, eng::Object& content, const JsonValue& look, ChangeEquipment& shop) {
    const JsonValue buy = look.Required("buy");
    eng::Button* buyButton = MakePillButton(world, "Buy", &content, Placement(1.0f, 0.0f, 0.0f, 0.0f, buy.Required<glm::vec2>("size")),
                                            ReadPill(buy), buy.Required<float>("textSize"));
    ChangeEquipment* target = &shop;
    buyButton->onClick.AddListener([target] { target->BuyItem(); });

    const JsonValue free = look.Required("freeView");
    const glm::vec2 size = free.Required<glm::vec2>("size");
    // Buy's height plus a gap of 16: a buy button 64 high puts the free-view button 80 above the
    // bottom.
    const float above = buy.Required<glm::vec2>("size").y + 16.0f;
    eng::Button* viewButton = MakePillButton(world, "FreeView", &content, Placement(1.0f, 0.0f, 0.0f, above, size), ReadPill(free),
                                             free.Required<float>("textSize"));
    viewButton->onClick.AddListener([target] { target->ButtonMoreView(); });
    shop.buttonView = &viewButton->GetObject();
    // Has the same place and size as the free-view button and starts empty, so it doesn't cover
    // the button with text. ChangeEquipment gets both objects.
    eng::Text* wait = MakeLabel(world, "ViewWait", &content, Placement(1.0f, 0.0f, 0.0f, above, size), "",
                                free.Required<float>("waitSize"), free.Required<eng::Color>("waitColor"), true);
    wait->alignment = eng::TextAnchor::MiddleRight;
    shop.textViewColldown = &wait->GetObject();
}

}  // namespace

// Does nothing when the menu has no shop page. A missing menu is allowed: the pages are still
// built, but the tabs then do nothing.
void BuildShopPanel(eng::World& world, MenuRefs& refs) {
    if (!refs.shopContent) return;
    const eng::JsonDocument document = LoadUiLayout(world, kShopLayout);
    const JsonValue look = document.Root();
    eng::Object& content = *refs.shopContent;
    auto* shop = content.AddComponent<ChangeEquipment>();

    BuildTabs(world, content, look.Required("tabs"), refs.menu);
    const JsonValue item = look.Required("item");
    shop->shopButtonPrefab = ItemButtonTemplate(world, item);
    const JsonValue row = look.Required("row");
    const float spacing = item.Required<float>("spacing");
    eng::Object* hats = ItemPage(world, content, "HatPage", row, spacing, shop->shopButtonContainer);
    eng::Object* weapons = ItemPage(world, content, "WeaponPage", row, spacing, shop->shopButtonContainer2);
    eng::Object* gloves = ItemPage(world, content, "GlovePage", row, spacing, shop->shopButtonContainer3);
    // The three pages lie on the same spot, so just one may be active; the hats stay on, matching
    // the first tab, where the focus starts.
    weapons->SetActive(false);
    gloves->SetActive(false);
    if (refs.menu) {
        refs.menu->hatUI = hats;
        refs.menu->weaUI = weapons;
        refs.menu->gloUI = gloves;
    }
    // The colours begin 14 below the item row: top 70 and height 160 give 244.
    BuildColors(world, content, look.Required("colors"), *shop, row.Required<float>("top") + row.Required<float>("height") + 14.0f);
    BuildBuyAndView(world, content, look, *shop);
    // Built after the other parts, as it is to lie over them.
    BuildConfirm(world, content, look.Required("confirm"), *shop);

    // The list carries no names, only positions: swordsman is 0 and spearman 1, so the order must
    // stay. Without an animation library it stays empty.
    for (const char* fighter : {"swordsman", "spearman"})
        if (auto* library = world.GetService<eng::AnimationLibrary>()) shop->typeanimator.push_back(library->Controller(fighter));
    shop->player = refs.preview;
    // Glove prices come from the equipment definitions; without the app services costGlo keeps its
    // initial value.
    if (eng::AppServices* services = world.GetService<eng::AppServices>())
        shop->costGlo = LoadEquipmentDefinitions(services->Resources()).GlovePrices();
    // Sits on the content itself, so that enabling the page is what triggers the refill. By now
    // the containers and templates that CreateItems works with are in place.
    content.AddComponent<ShopOpened>()->shop = shop;
    // Has to stay behind all the builders, since each reads its own part of the layout.
    document.CheckAllRead();
}
