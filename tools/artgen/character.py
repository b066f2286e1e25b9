"""Draws one frame of Tavik from a pose and a kit.

Flat cartoon style: every part has a dark outline. Limbs are thick round-capped strokes drawn
twice (a wider dark pass, then the colour), so parts that touch merge into one silhouette.
Parts that share a stroke width share one path, which keeps each frame small.
"""

import math
from collections import namedtuple

import svgout

WIDTH, HEIGHT = 500, 800

Kit = namedtuple("Kit", "shirt trim shorts socks")
# The default frames are the outfits' template: the game recolours them, so each kit
# colour here is one no other part of a frame uses.
DEFAULT_KIT = Kit(shirt="#f5f6f8", trim="#9ab", shorts="#334", socks="#f6f6f8")

OUTLINE = "#323"
EDGE = 5                      # outline thickness, in canvas pixels
SKIN = "#a64"
HAIR, MOUTH, CHEEK = "#211", "#712", "#c65"
BOOT = "#223"
LEG_W, ARM_W, SHORTS_W, TRIM_W = 44, 30, 88, 8   # hands, neck and sleeves are as wide as legs

# Boot seen from the front, left foot (toe towards +x), origin at the foot's sensor point.
BOOT_UPPER = [("M", (-20, -30)), ("L", (20, -30)), ("Q", (28, -8), (44, 2)), ("Q", (58, 12), (50, 30)),
              ("L", (-38, 30)), ("Q", (-46, 20), (-40, 4)), ("Q", (-30, -8), (-20, -30)), ("Z",)]
SOLE_LINE = ((-34, 23), (45, 23))
ANKLE = (0, -24)

# Shirt body around the middle of the neckline.
TORSO = [("M", (-34, 0)), ("Q", (0, 18), (34, 0)), ("L", (80, 16)), ("Q", (96, 24), (92, 62)),
         ("L", (84, 198)), ("Q", (0, 210), (-84, 198)), ("L", (-92, 62)), ("Q", (-96, 24), (-80, 16)), ("Z",)]
TORSO_TRIM = [("M", (-32, 3)), ("Q", (0, 22), (32, 3)), ("M", (-88, 74)), ("L", (-81, 186)),
              ("M", (88, 74)), ("L", (81, 186))]
PELVIS = [("M", (-86, -20)), ("L", (86, -20)), ("L", (88, 34)), ("L", (0, 42)), ("L", (-88, 34)), ("Z",)]
HAIR_CURLS = 8
SIDES = (-1, 1)               # character's right (screen left), character's left


def _r(value):
    return int(round(value))


def _pt(p):
    return svgout.coords([_r(p[0]), _r(p[1])])


def _lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def _ipt(p):
    return (_r(p[0]), _r(p[1]))


def _shape_data(commands, transform):
    """Path data for (command, point...) lists, each point sent through transform.

    After the move-to of a subpath everything is written relative and repeated command letters
    are left out, which keeps the numbers short.
    """
    out, current, start, last = "", None, None, None
    for command in commands:
        letter = command[0]
        if letter == "Z":
            out, current = out + "z", start
        elif letter == "M":
            current = start = _ipt(transform(command[1]))
            out += "M" + svgout.coords(current)
        else:
            points = [_ipt(transform(p)) for p in command[1:]]
            text = svgout.coords([c for p in points for c in (p[0] - current[0], p[1] - current[1])])
            if letter == "L" and points[0][1] == current[1]:
                letter, text = "H", svgout.num(points[0][0] - current[0])
            elif letter == "L" and points[0][0] == current[0]:
                letter, text = "V", svgout.num(points[0][1] - current[1])
            if letter == last:
                out += text if text.startswith("-") else " " + text
            else:
                out += letter.lower() + text
            current = points[-1]
        last = letter
    return out


def _offset(origin):
    return lambda p: (origin[0] + p[0], origin[1] + p[1])


def _foot_transform(foot, side, turn, size):
    """Places the left-foot drawing at a foot; side -1 mirrors it for the right foot."""
    angle = math.radians(-turn * side)
    c, s = math.cos(angle), math.sin(angle)

    def apply(p):
        x, y = p[0] * side * size, p[1] * size
        return (foot[0] + x * c - y * s, foot[1] + x * s + y * c)
    return apply


def _polyline(*points):
    return _shape_data([("M", points[0])] + [("L", p) for p in points[1:]], lambda p: p)


def _dot(p):
    return "M" + _pt(p) + "h.1"


def _stroke(d, colour, width=None, **more):
    return svgout.path(d, stroke=svgout.colour(colour) if colour else None, stroke_width=width, **more)


def _filled(d, colour, **more):
    """A closed shape with the default outline of the enclosing group."""
    return svgout.path(d, fill=svgout.colour(colour), **more)


def _butt(parts):
    return ['<g stroke-linecap="butt">'] + parts + ["</g>"]


class Frame:
    """One pose in one kit, drawn back to front.

    The enclosing group makes the outline the default stroke, so only the colour passes name
    their stroke. Parts whose stroke width and colour agree share a path when nothing drawn in
    between overlaps them (hands with legs, ears with arms, sock bands with cuffs, highlights).
    """

    def __init__(self, pose, kit):
        self.pose = pose
        self.kit = kit
        self.hips = [(pose.pelvis[0] + side * 40, pose.pelvis[1] + 10) for side in SIDES]
        self.feet = [_foot_transform(pose.feet[i], side, pose.foot_turn[i], pose.foot_size[i])
                     for i, side in enumerate(SIDES)]
        self.ankles = [foot(ANKLE) for foot in self.feet]
        self.shoulders = [(pose.chest[0] + side * 76, pose.chest[1] + 30) for side in SIDES]
        knees = pose.knees
        self.sock_tops = [_lerp(knees[i], self.ankles[i], 0.2) for i in range(2)]
        self.bands = "".join(_polyline(self.sock_tops[i], _lerp(knees[i], self.ankles[i], 0.3)) for i in range(2))
        self.soles = "".join(_polyline(*map(foot, SOLE_LINE)) for foot in self.feet)

    def svg(self):
        body = [svgout.element("ellipse", cx=250, cy=790, rx=150, ry=12, opacity=".15"),
                f'<g fill="none" stroke="{OUTLINE}" stroke-width="{EDGE}" stroke-linecap="round" '
                'stroke-linejoin="round">']
        body += self.limbs() + _butt(self.socks() + self.shorts() + self.shirt()) + [self.trim()] + self.head()
        body.append("</g>")
        return svgout.document(WIDTH, HEIGHT, body)

    def limbs(self):
        """Legs, hands and neck share one stroke width, arms and ears another."""
        p = self.pose
        legs = "".join(_polyline(self.hips[i], p.knees[i], self.ankles[i]) for i in range(2))
        legs += "".join(_dot(h) for h in p.hands)
        legs += _polyline((p.head[0], p.head[1] + 60), (p.chest[0], p.chest[1] + 12))
        arms = "".join(_polyline(self.shoulders[i], p.elbows[i], p.hands[i]) for i in range(2))
        arms += "".join(_dot((p.head[0] + side * 76, p.head[1] + 8 - p.face * 0.4)) for side in SIDES)
        return [_stroke(legs, None, LEG_W + 2 * EDGE), _stroke(arms, None, ARM_W + 2 * EDGE),
                _stroke(legs, SKIN, LEG_W), _stroke(arms, SKIN, ARM_W)]

    def socks(self):
        socks = "".join(_polyline(self.sock_tops[i], self.ankles[i]) for i in range(2))
        boots = "".join(_shape_data(BOOT_UPPER, foot) for foot in self.feet)
        return [_stroke(socks, self.kit.socks, LEG_W), _filled(boots, BOOT)]

    def shorts(self):
        ends = [_lerp(self.hips[i], self.pose.knees[i], 0.55) for i in range(2)]
        tops = [(h[0], h[1] - 12) for h in self.hips]
        legs = "".join(_polyline(tops[i], ends[i]) for i in range(2))
        return [_stroke(legs, None, SHORTS_W + 2 * EDGE),
                _filled(_shape_data(PELVIS, _offset(self.pose.pelvis)), self.kit.shorts),
                _stroke(legs, self.kit.shorts, SHORTS_W)]

    def shirt(self):
        p, kit = self.pose, self.kit
        ends = [_lerp(s, e, min(0.9, 54 / math.dist(s, e))) for s, e in zip(self.shoulders, p.elbows)]
        sleeves = "".join(_polyline(self.shoulders[i], ends[i]) for i in range(2))
        cuffs = "".join(_polyline(_lerp(self.shoulders[i], ends[i], 0.78), ends[i]) for i in range(2))
        at_chest = _offset(p.chest)
        return [_stroke(sleeves, None, LEG_W + 2 * EDGE),
                _filled(_shape_data(TORSO, at_chest), kit.shirt),
                _stroke(sleeves, kit.shirt, LEG_W), _stroke(cuffs + self.bands, kit.trim, LEG_W)]

    def trim(self):
        """Collar and shirt sides, and the stripes down the sides of the shorts, which start below the hem."""
        trim = _shape_data(TORSO_TRIM, _offset(self.pose.chest))
        for i, side in enumerate(SIDES):
            hip, knee = self.hips[i], self.pose.knees[i]
            end = _lerp(hip, knee, 0.55)
            length = math.dist(hip, end)
            nx, ny = -(end[1] - hip[1]) / length * side * 36, (end[0] - hip[0]) / length * side * 36
            trim += _polyline((hip[0] - nx, hip[1] - ny), (end[0] - nx, end[1] - ny))
        return _stroke(trim, self.kit.trim, TRIM_W)

    def head(self):
        hx, hy = self.pose.head
        return [svgout.element("ellipse", cx=_r(hx), cy=_r(hy), rx=78, ry=84, fill=SKIN),
                svgout.path(self.hair_data(), fill=HAIR)] + self.face()

    def hair_data(self):
        """A curly cap: bumps along the top, a hairline that follows the face."""
        f = self.pose.face
        angles = [math.radians(190 + 160 * k / HAIR_CURLS) for k in range(HAIR_CURLS + 1)]
        tops = [(84 * math.cos(a), 92 * math.sin(a)) for a in angles]     # around (0, -6)
        commands = [("M", (-77, 8)), ("L", (tops[0][0], tops[0][1] - 6))]
        for a, b in zip(tops, tops[1:]):
            mid = _lerp(a, b, 0.5)
            bulge = 1 + 0.65 * math.dist(a, b) / math.hypot(*mid)
            commands.append(("Q", (mid[0] * bulge, mid[1] * bulge - 6), (b[0], b[1] - 6)))
        commands += [("L", (77, 8)), ("L", (66, 2)), ("L", (60, -34 + f)),
                     ("Q", (0, -72 + f), (-60, -34 + f)), ("L", (-66, 2)), ("Z",)]
        return _shape_data(commands, _offset(self.pose.head))

    def eyes(self):
        """Eye and brow strokes, and the eyes' glints (painted later, with the other white bits)."""
        p = self.pose
        hx, hy, f = p.head[0], p.head[1], p.face
        eyes = [(hx + side * 28 + p.look[0], hy + 6 + f + p.look[1]) for side in SIDES]
        brows = "".join(f"M{_pt((x - 12, hy - 20 + f))}q12-9 24 0" for x, _ in eyes)
        if p.eyes == "closed":
            return [_stroke(brows + "".join(f"M{_pt((x - 11, y + 2))}q11-12 22 0" for x, y in eyes), HAIR, 7)], ""
        glints = "".join(_dot((x + 4, y - 7)) for x, y in eyes)
        return [_stroke("".join(f"M{_pt((x, y - 7))}v14" for x, y in eyes), HAIR, 20), _stroke(brows, HAIR, 7)], glints

    def face(self):
        p = self.pose
        hx, hy, f = p.head[0], p.head[1], p.face
        parts, glints = self.eyes()
        wide, drop = (28, 40) if p.mouth == "grin" else (22, 28)
        top = hy + 46 + f
        mouth = f"M{_pt((hx - wide, top))}q{wide} {drop} {2 * wide} 0z"
        teeth = _polyline((hx - wide + 7, top + 4), (hx + wide - 7, top + 4))
        cheeks = "".join(_dot((hx + side * 50, hy + 34 + f)) for side in SIDES)
        return parts + [_filled(mouth, MOUTH), _stroke(cheeks, CHEEK, 22),
                        _stroke(self.soles + glints + teeth, "#fff", 7)]


def frame_svg(pose, kit=DEFAULT_KIT):
    return Frame(pose, kit).svg()
