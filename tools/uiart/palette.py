"""The game's colours: grass greens, sunset orange, deep navy panels and gold accents."""

WHITE = "#ffffff"
CREAM = "#fff6e4"
INK = "#13233f"          # outlines and the darkest navy
NAVY = "#1b2f55"
NAVY_LIGHT = "#2c4a80"
SKY_TOP = "#2d64b0"
SKY_MID = "#8cc4ee"
SKY_LOW = "#ffe2b0"
SUNSET = "#ff8a3d"
SUNSET_DARK = "#d9581c"
GOLD = "#ffc83d"
GOLD_LIGHT = "#fff0a6"
GOLD_DARK = "#c98a12"
GRASS_LIGHT = "#6cc24a"
GRASS = "#58ad3c"
GRASS_DARK = "#3f8f2f"
GRASS_DEEP = "#2e6f25"
RED = "#ff4338"
RED_DARK = "#b81f1a"
GREEN = "#4cd964"
GREEN_DARK = "#1f8a3a"
ORANGE = "#ff9f1c"
ORANGE_DARK = "#c2670a"
BLUE = "#3d9bff"
BLUE_DARK = "#1f5fb8"
GREY = "#9aa4b2"
GREY_DARK = "#5d6776"

SKIN_TONES = ["#5a3825", "#7a4a2e", "#8d5a3b", "#a86f47", "#c68b5f", "#3f2618"]
SHIRTS = ["#ff8a3d", "#ffc83d", "#ffffff", "#e8433a", "#4cb050", "#3d9bff",
          "#f5f0e0", "#ffd23f", "#2e8b57", "#d94a8c"]

# Metals: (light, mid, dark) for medals, toasts and trophies.
BRONZE = ("#f6b27a", "#cd7f32", "#7f4716")
SILVER = ("#f7f9fb", "#c3cad3", "#737d8a")
GOLD_METAL = ("#fff3b0", "#ffc83d", "#b97a0c")
PLATINIUM = ("#ffffff", "#d3ecfa", "#7fa8c8")
LOCKED = ("#9aa1ab", "#6b727c", "#474d56")
