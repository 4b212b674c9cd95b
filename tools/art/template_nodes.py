"""Node builders the template scripts share: rect transforms, nodes, images, language keys,
references and the view canvas, in the JSON shape the template loader reads."""


def rt(amin, amax, pos=(0, 0), size=(0, 0), pivot=None):
    t = {"anchorMin": list(amin), "anchorMax": list(amax), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        t["pivot"] = list(pivot)
    return t


def node(name, transform, comps=None, children=None, active=True):
    n = {"name": name, "rect": True, "transform": transform, "components": comps or []}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def image(color="#FFFFFF", sprite=None, raycast=False, sliced=False):
    f = {"color": color, "raycastTarget": raycast}
    if sprite:
        f["sprite"] = sprite
    if sliced:
        f["type"] = "Sliced"
    return {"type": "Image", "fields": f}


def lang(key):
    return {"type": "LanguageText", "fields": {"LanguageKey": key}}


def fill():
    return rt((0, 0), (1, 1))


def ref(path, comp=None):
    r = {"ref": path}
    if comp:
        r["component"] = comp
    return r


def canvas(view_type, fields):
    return [
        {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera", "planeDistance": 10}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
                                             "matchWidthOrHeight": 0.5}},
        {"type": "GraphicRaycaster"},
        {"type": view_type, "fields": fields},
    ]
