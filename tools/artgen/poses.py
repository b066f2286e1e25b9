"""Tavik's key poses, one per animation frame, on the 500 x 800 canvas (100 px = 1 world unit).

Pairs are (character's right, character's left); the left limbs are on the screen's right and do
the kicking, the game mirrors the picture for right-side kicks. The sensors sit at the resting
feet (150, 760) / (350, 760), the knees (170, 560) / (330, 560) and the head (250, 110), so the
contact frames bring the kicking part to its sensor: foot (350, 700), knee (330, 520).
"""

from dataclasses import dataclass, replace


@dataclass(frozen=True)
class Pose:
    chest: tuple = (250, 235)          # middle of the neckline
    pelvis: tuple = (250, 440)         # middle of the waistband
    knees: tuple = ((170, 560), (330, 560))
    feet: tuple = ((150, 760), (350, 760))
    foot_turn: tuple = (0, 0)          # degrees, positive lifts the toe
    foot_size: tuple = (1.0, 1.0)      # a raised foot comes closer to the viewer
    elbows: tuple = ((137, 345), (363, 345))
    hands: tuple = ((140, 424), (360, 424))
    head: tuple = (250, 110)
    face: float = 0                    # features slide down when nodding, up when looking up
    look: tuple = (0, 0)
    eyes: str = "open"                 # "open" or "closed"
    mouth: str = "smile"               # "smile" or "grin"


REST = Pose()


def _left_leg(knee, foot, turn, size, **more):
    return dict(knees=(REST.knees[0], knee), feet=(REST.feet[0], foot),
                foot_turn=(0, turn), foot_size=(1.0, size), **more)


def _idle(bob):
    """Breathing: the upper body sinks by `bob`, the legs give a little, the feet stay."""
    sink = lambda p, k: (p[0], p[1] + bob * k)
    spread = lambda p, side: (p[0] + side * bob * 0.4, p[1] + bob)
    return replace(REST, chest=sink(REST.chest, 1), pelvis=sink(REST.pelvis, 0.6),
                   knees=(sink(REST.knees[0], 0.3), sink(REST.knees[1], 0.3)),
                   elbows=(spread(REST.elbows[0], -1), spread(REST.elbows[1], 1)),
                   hands=(spread(REST.hands[0], -1), spread(REST.hands[1], 1)),
                   head=sink(REST.head, 1))


BALANCE_ARMS = dict(elbows=((126, 328), (374, 328)), hands=((104, 392), (396, 392)))
WIDE_ARMS = dict(elbows=((118, 318), (382, 318)), hands=((88, 370), (412, 370)))

FRAMES = {
    "tavik_idle_0": _idle(0),
    "tavik_idle_1": _idle(3),
    "tavik_idle_2": _idle(5),
    "tavik_idle_3": _idle(3),
    # Foot kick: lift, contact at (350, 700), come down, settle.
    "tavik_foot_0": replace(REST, pelvis=(246, 442), chest=(247, 236), head=(248, 111), look=(2, 4),
                            **_left_leg((334, 548), (352, 735), 10, 1.04), **BALANCE_ARMS),
    "tavik_foot_1": replace(REST, pelvis=(244, 443), chest=(246, 237), head=(247, 112), look=(3, 6),
                            mouth="grin", **_left_leg((337, 540), (350, 700), 24, 1.12), **WIDE_ARMS),
    "tavik_foot_2": replace(REST, pelvis=(245, 442), chest=(246, 236), head=(248, 111), look=(3, 5),
                            mouth="grin", **_left_leg((336, 546), (351, 718), 14, 1.08), **WIDE_ARMS),
    "tavik_foot_3": replace(REST, pelvis=(248, 441), chest=(249, 235), look=(1, 2),
                            **_left_leg((332, 555), (350, 748), 4, 1.02), **BALANCE_ARMS),
    # Knee kick: the thigh comes up towards the viewer, the foot tucks back; contact at (330, 520).
    "tavik_knee_0": replace(REST, pelvis=(247, 442), chest=(248, 236), look=(2, 5),
                            **_left_leg((331, 538), (346, 712), -4, 0.98), **BALANCE_ARMS),
    "tavik_knee_1": replace(REST, pelvis=(245, 443), chest=(247, 237), head=(249, 112), look=(3, 7),
                            mouth="grin", **_left_leg((330, 520), (344, 668), -10, 0.95), **WIDE_ARMS),
    "tavik_knee_2": replace(REST, pelvis=(246, 443), chest=(247, 236), head=(249, 111), look=(3, 6),
                            mouth="grin", **_left_leg((331, 527), (345, 680), -8, 0.96), **WIDE_ARMS),
    "tavik_knee_3": replace(REST, pelvis=(248, 441), chest=(249, 235), look=(1, 3),
                            **_left_leg((330, 547), (347, 735), -2, 0.99), **BALANCE_ARMS),
    # Header: dip, rise into the ball looking up, nod through it, recover.
    "tavik_head_0": replace(REST, chest=(250, 243), pelvis=(250, 448), head=(250, 118), face=-8,
                            look=(0, -6), knees=((164, 566), (336, 566)),
                            elbows=((136, 350), (364, 350)), hands=((128, 424), (372, 424))),
    "tavik_head_1": replace(REST, chest=(250, 229), pelvis=(250, 436), head=(250, 101), face=-12,
                            look=(0, -8), mouth="grin", knees=((172, 556), (328, 556)),
                            elbows=((116, 300), (384, 300)), hands=((92, 256), (408, 256))),
    "tavik_head_2": replace(REST, chest=(250, 233), pelvis=(250, 438), head=(250, 110), face=12,
                            eyes="closed", mouth="grin", knees=((171, 558), (329, 558)),
                            elbows=((120, 312), (380, 312)), hands=((98, 276), (402, 276))),
    "tavik_head_3": replace(REST, chest=(250, 236), pelvis=(250, 441), head=(250, 111), face=4,
                            **BALANCE_ARMS),
}
