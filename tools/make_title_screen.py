#!/usr/bin/env python3
"""Writes the title scene, content/templates/scenes/Title.json: the start and quit buttons with the start tip
(TitleController), the sign-in object "TitleCanvas/TapTap" (TapSDKInit, with its login button), the consent
prompt with the policy link (RichTextLink), the full policy panel, the play-time tips, and the storage
permission components. References are paths from the scene's root.
Run from anywhere: python3 tools/make_title_screen.py
"""
import os

from ui_templates import GOLD, MIDDLE_CENTER, UPPER_LEFT, WHITE, button, image, node, rect, stretch, v2, write_json
from ui_templates import text as ui_text
from ui_templates import CONTENT, replace_sprites

SCENE = os.path.join(CONTENT, "templates", "scenes", "Title.json")

BACK = "#0D1B16FF"
PANEL = "#16242FFF"
DIM = "#03070AE6"
ORANGE = "#D9822BFF"
GREEN = "#3C8D5AFF"
GREY = "#4A5568FF"
TAP = "#1FB5C4FF"
LINK = "#6FD3FFFF"
SOFT = "#D6DEE8FF"

POLICY_LINK = "id_01"
PROMPT_TEXT = (
    "欢迎来到 Ferngate！我们只为账号登录、防沉迷验证和游戏统计收集必要的信息，不会出售你的个人信息。\n"
    "开始游戏前，请阅读<link=" + POLICY_LINK + "><color=" + LINK + "><u>《隐私政策》</u></color></link>，"
    "点击“同意”即表示你已阅读并同意。")
POLICY_TEXT = "\n".join([
    "一、我们收集的信息：账号标识、设备信息和游戏进度统计，仅用于登录、防沉迷验证和改进游戏。",
    "二、信息的使用：我们不会把你的个人信息出售或提供给与游戏无关的第三方。",
    "三、信息的保存：游戏进度保存在你的设备上；统计信息在服务方保存，期限为提供服务所必需的时间。",
    "四、未成年人保护：我们遵守国家防沉迷规定，未成年人仅可在规定时段内游戏。",
    "五、你的权利：你可以在大厅退出登录，撤回同意后需重新同意才能继续游戏。",
])
REFUSAL_TEXT = "根据国家防沉迷规定，当前账号此时段无法进入游戏。\n请在允许的时段内再来，或退出游戏。"
LOST_LINK_TEXT = "无法连接防沉迷验证服务。\n请检查网络后重新启动游戏。"


def canvas(order):
    return {"type": "Canvas", "fields": {"sortingOrder": order, "referenceResolution": v2(1280, 720),
                                         "matchWidthOrHeight": 1}}


def label(name, value, pos, box, size, color=WHITE, align=MIDDLE_CENTER, anchor=(0.5, 0.5)):
    return node(name, [rect(pos=pos, size=box, anchor_min=anchor, pivot=anchor), ui_text(value, size, align=align,
                                                                                          color=color)])


def push_button(name, caption, pos, size, colour, font=32, anchor=(0.5, 0.5), active=True):
    return node(name, [rect(pos=pos, size=size, anchor_min=anchor, pivot=anchor), image("ui/button", colour, raycast=True),
                       button()], [label("Label", caption, (0, 0), size, font)], active=active)


def icon(name, sprite, pos, size):
    return node(name, [rect(pos=pos, size=(size, size)), image(sprite, WHITE, preserve=True)])


def panel(name, order, size, children):
    """A hidden popup over a dim that takes every press behind it."""
    return node(name, [stretch(), canvas(order)], [
        node("Dim", [stretch(), image("ui/rect", DIM, raycast=True)]),
        node("Back", [rect(size=size), image("title/panel", PANEL)], children),
    ], active=False)


def title_canvas():
    return node("TitleCanvas", [
        stretch(), canvas(0),
        {"type": "TitleController", "fields": {"StartGameBtn": "TitleCanvas/StartGameBtn",
                                               "StartTipText": "TitleCanvas/StartTipText"}},
    ], [
        node("Back", [stretch(), image("ui/rect", BACK)]),
        icon("FernLeft", "emoji/🌿", (-330, 190), 120),
        icon("FernRight", "emoji/🌿", (330, 190), 120),
        icon("Crest", "emoji/🏰", (0, 268), 100),
        label("GameTitle", "Ferngate", (0, 150), (700, 110), 96, GOLD),
        label("Subtitle", "蕨门 · 自走棋冒险", (0, 72), (700, 44), 30, SOFT),
        push_button("StartGameBtn", "开始游戏", (0, -120), (340, 92), ORANGE, font=40),
        label("StartTipText", "点击开始你的冒险", (0, -190), (600, 40), 26, "#F5E6B8FF"),
        # The sign-in object: active only while a sign-in service is in use.
        node("TapTap", [stretch(), {"type": "TapSDKInit", "fields": {
            "debugText": "TitleCanvas/debugText",
            "PrivacyPolicyTip": "PrivacyPolicyTip",
            "PrivacyPolicy": "PrivacyPolicy",
            "AntiAddictionCheckTip": "AntiAddictionCheckTip",
            "LostLinkTip": "LostLinkTip",
            "TapLoginBtn": "TitleCanvas/TapTap/TapLoginBtn",
            "AgreeButtons": ["PrivacyPolicyTip/Back/AgreeBtn", "PrivacyPolicy/Back/PolicyAgreeBtn"],
            "QuitButtons": ["QuitCanvas/QuitBtn"],
        }}], [
            push_button("TapLoginBtn", "TapTap 登录", (0, -20), (340, 80), TAP, font=34, active=False),
        ]),
        label("debugText", "", (16, 12), (600, 30), 18, "#8899AAFF", align=UPPER_LEFT, anchor=(0, 0)),
        node("Permissions", [{"type": "PermissionCallback", "fields": {}}, {"type": "PermissionManager", "fields": {}}]),
    ])


def consent_prompt():
    return panel("PrivacyPolicyTip", 20, (760, 420), [
        icon("Icon", "emoji/📜", (0, 158), 64),
        label("Title", "用户协议与隐私政策", (0, 100), (600, 50), 38, GOLD),
        node("PolicyText", [rect(pos=(0, -10), size=(660, 160)),
                            {"type": "Text", "fields": {"color": SOFT, "raycastTarget": True, "text": PROMPT_TEXT,
                                                        "fontSize": 26, "alignment": UPPER_LEFT, "wrap": True,
                                                        "richText": True, "lineSpacing": 1.15}},
                            {"type": "RichTextLink", "fields": {}}]),
        push_button("AgreeBtn", "同意", (0, -150), (260, 76), GREEN, font=34),
    ])


def full_policy():
    return panel("PrivacyPolicy", 25, (900, 540), [
        label("Title", "隐私政策", (0, 222), (600, 56), 40, GOLD),
        node("PolicyBody", [rect(pos=(0, 10), size=(840, 340)),
                            {"type": "Text", "fields": {"color": SOFT, "raycastTarget": False, "text": POLICY_TEXT,
                                                        "fontSize": 24, "alignment": UPPER_LEFT, "wrap": True,
                                                        "richText": False, "lineSpacing": 1.25}}]),
        push_button("PolicyAgreeBtn", "同意", (0, -205), (260, 76), GREEN, font=34),
    ])


def tip(name, sprite, heading, body):
    return panel(name, 20, (720, 320), [
        icon("Icon", sprite, (0, 110), 72),
        label("Title", heading, (0, 50), (600, 50), 36, GOLD),
        label("Text", body, (0, -40), (640, 120), 26, SOFT),
    ])


def quit_canvas():
    # Above every popup: a player who will not accept, or may not play, can still leave.
    return node("QuitCanvas", [stretch(), canvas(40)], [
        push_button("QuitBtn", "退出游戏", (-24, 24), (190, 64), GREY, font=28, anchor=(1, 0)),
    ])


def scene():
    return {"name": "Title", "children": [
        title_canvas(),
        consent_prompt(),
        full_policy(),
        tip("AntiAddictionCheckTip", "emoji/⌛", "防沉迷提示", REFUSAL_TEXT),
        tip("LostLinkTip", "emoji/🔗", "网络连接失败", LOST_LINK_TEXT),
        quit_canvas(),
    ]}


# Drawn at about the popups' size, so their corners stay round and sharp.
SPRITES = {"title/panel": {"shape": "roundrect", "size": [800, 480], "radius": 26, "fill": "#FFFFFF"}}


if __name__ == "__main__":
    write_json(SCENE, scene())
    replace_sprites("title/", "ui/", SPRITES)
