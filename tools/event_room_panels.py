"""The event panels of the unknown-room chooser for the mysterious merchant (kind 7), the supply town (kind 8) and
the recruit turntable (kind 4). tools/make_room_choosers.py places them under the chooser's "Events"; each maker
takes the panel's name and the path prefix of its own node (references are paths from the template's root) and
returns the panel's tree, hidden.
The turntable's skeletons are written by tools/make_turntable_skeletons.py.
"""
from make_reward_screens import hearts
from ui_templates import GOLD, WHITE, button, image, node, rect, stretch
from ui_templates import text as ui_text

PANEL = "#1A2333FF"
ORANGE = "#D9822BFF"
GREY = "#5A6577FF"
SOFT = "#C8D0DCFF"
COIN = ["emoji/🪙"]  # <sprite=0> in the offer lines

# The turntable's skeletons and their animation names.
START_SKELETON, GOLD_SKELETON, CHASSIS_SKELETON = "turntable/start", "turntable/gold", "turntable/chassis"
PRICES = [2, 3, 4, 5, 6]
PRICE_WEIGHTS = [15, 30, 30, 15, 10]
# Entry i names the price wheel's stop at price i; prices not drawn have none.
GOLD_ANIMA = ["gold_%d" % p if p in PRICES else "" for p in range(max(PRICES) + 1)]
CHASSIS_ANIMA = ["chassis_%d" % i for i in range(6)]
# The rank weights of the recruit's draw, NORMAL..LEGEND.
RANK_WEIGHTS = {"0": 45, "1": 35, "2": 15, "3": 5}


def label(name, value, pos, box, size, color=WHITE, sprites=None, active=True):
    t = ui_text(value, size, color=color, wrap=True)
    if sprites:
        t["fields"]["sprites"] = sprites
    return node(name, [rect(pos=pos, size=box), t], active=active)


def push_button(name, caption, pos, colour=ORANGE, active=True):
    return node(name, [rect(pos=pos, size=(200, 72)), image("ui/button", colour, raycast=True), button()],
                [label("Label", caption, (0, 0), (200, 72), 32)], active=active)


def frame(title, icon, size=(760, 520)):
    """The dim, the panel, its icon and title."""
    top = size[1] // 2
    return [
        node("Back", [stretch(), image("ui/rect", "#0B1018C0", raycast=True)]),
        node("Panel", [rect(size=size), image("ui/panel", PANEL)]),
        node("Icon", [rect(pos=(-120, top - 52), size=(64, 64)), image(icon, WHITE, preserve=True)]),
        label("Title", title, (20, top - 52), (240, 60), 40, GOLD),
    ]


def merchant_panel(name, prefix):
    def ref(path):
        return prefix + path

    fields = {"ItemRoot": ref("ItemRoot"), "EnterBtn": ref("BuyBtn"), "ExitBtnText": ref("NoGold"),
              "CoinCost": 3, "Text": ref("Talk"), "ExitBtn": ref("LeaveBtn")}
    return node(name, [stretch(), {"type": "SelectRoomMerchant", "fields": fields}], frame("神秘商人", "emoji/🧞", (760, 560)) + [
        label("Talk", "", (0, 165), (680, 50), 26, SOFT, COIN),
        node("ItemRoot", [rect(pos=(0, 0), size=(180, 252))]),
        label("NoGold", "金币不足", (0, -150), (300, 36), 24, "#FF7A6BFF", active=False),
        push_button("BuyBtn", "购买", (-120, -220)),
        push_button("LeaveBtn", "离开", (120, -220), GREY),
    ], active=False)


def town_panel(name, prefix):
    def ref(path):
        return prefix + path

    fields = {"CoinCost": 3, "Healing": 1, "Text": ref("Offer"), "EnterBtn": ref("SupplyBtn"),
              "ExitBtn": ref("LeaveBtn"), "ExitBtnText": ref("NoGold"), "UiHpGrid": ref("UiHpGrid")}
    grid = hearts("UiHpGrid", pos=(0, 10), size=(560, 72))
    grid["active"] = False
    return node(name, [stretch(), {"type": "SelectRoomTown", "fields": fields}], frame("补给小镇", "emoji/⛲", (720, 420)) + [
        label("Line", "旅店的炉火正旺，可以在这里稍作休整。", (0, 90), (640, 40), 24, SOFT),
        label("Offer", "", (0, 10), (640, 60), 32, WHITE, COIN),
        grid,
        label("NoGold", "金币不足", (0, -82), (300, 36), 24, "#FF7A6BFF", active=False),
        push_button("SupplyBtn", "补给", (-120, -140)),
        push_button("LeaveBtn", "离开", (120, -140), GREY),
    ], active=False)


def wheel_view(name, skeleton, pos, size):
    return node(name, [rect(pos=pos, size=(size, size)),
                       {"type": "SkeletonGraphic", "fields": {"raycastTarget": False, "skeletonName": skeleton,
                                                              "startingAnimation": "", "startingLoop": False}}])


def recruit_panel(name, prefix):
    def ref(path):
        return prefix + path

    wheel = "Turntable/"
    turntable = {"skeletonStart": ref(wheel + "Start"), "skeletonGold": ref(wheel + "Gold"),
                 "skeletonChassis": ref(wheel + "Chassis"), "StartButton": ref(wheel + "StartBtn"),
                 "GoldSkeletonAnima": GOLD_ANIMA, "ChassisSkeletonAnima": CHASSIS_ANIMA}
    fields = {
        "GetItemRoot": ref("GetItemRoot"), "CostText": ref("GetItemRoot/Cost"),
        "CardRoot": ref("GetItemRoot/CardRoot"), "EnterBtn": ref("GetItemRoot/RecruitBtn"),
        "ExitBtn": ref("GetItemRoot/LeaveBtn"),
        "ChassisProbabilityDatas": {"probability": RANK_WEIGHTS},
        "GoldProbabilityDatas": [{"number": p, "probability": w} for p, w in zip(PRICES, PRICE_WEIGHTS)],
        "TurntableRoot": ref("Turntable"),
    }
    return node(name, [stretch(), {"type": "SelectRoomRecruit", "fields": fields}], frame("招募", "emoji/📯", (760, 640)) + [
        node("Turntable", [stretch(), {"type": "SelectRoomRecruitTurntable", "fields": turntable}], [
            label("Line", "转动转盘，看看谁愿意加入，又要多少报酬。", (0, 220), (680, 36), 22, SOFT),
            # Drawn in this order: the covered wheel, the rank base over it, the price wheel in its middle.
            wheel_view("Start", START_SKELETON, (0, 20), 300),
            wheel_view("Chassis", CHASSIS_SKELETON, (0, 20), 300),
            wheel_view("Gold", GOLD_SKELETON, (0, 20), 170),
            node("Pointer", [rect(pos=(0, 178), size=(44, 44)), image("turntable/pointer", WHITE, preserve=True)]),
            push_button("StartBtn", "开始", (0, -220)),
        ]),
        node("GetItemRoot", [stretch()], [
            label("Line", "有人愿意加入你的队伍。", (0, 220), (680, 36), 22, SOFT),
            node("CardRoot", [rect(pos=(0, 20), size=(240, 336))]),
            label("Cost", "", (0, -180), (400, 44), 30, GOLD, COIN),
            push_button("RecruitBtn", "招募", (0, -250), active=False),
            push_button("LeaveBtn", "离开", (0, -250), GREY, active=False),
        ], active=False),
    ], active=False)
