"""Numbers as the movie's JSON, path data and SVG hold them, shared by the generators here and in
../art."""


def num(v, digits=7):
    """A number as JSON wants it: whole numbers without a point, no float noise."""
    v = round(v, digits)
    if v == int(v):
        return int(v)
    return v


def fmt(v):
    """A number in path data; a thousandth of a unit is far below a pixel."""
    return str(num(v, 3))
