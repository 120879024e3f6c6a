"""The 42 body-part sprite names of a soldier with their corpse drawing orders, lowest on the
outside of the list last. Shared by the art and content generators; read from the game's own
table, src/world/CorpseOrders.inc, so that the tools and the game cannot disagree."""

import re
from pathlib import Path

CORPSE_TABLE = Path(__file__).resolve().parent.parent / "src" / "world" / "CorpseOrders.inc"

_GROUP = re.compile(r'\{(-?\d+), \{((?:"[^"]+"(?:, )?)+)\}\},')


def read_corpse_orders(path=CORPSE_TABLE):
    """[(order, [names...]), ...] in the table's order; a line in another form is an error."""
    orders = []
    for number, line in enumerate(path.read_text().splitlines(), 1):
        line = line.strip()
        if not line or line.startswith("//"):
            continue
        match = _GROUP.fullmatch(line)
        if not match:
            raise ValueError(f"{path}:{number}: not a corpse order line: {line!r}")
        orders.append((int(match.group(1)), re.findall(r'"([^"]+)"', match.group(2))))
    return orders


CORPSE_ORDERS = read_corpse_orders()

SORTING_ORDER = {name: order for order, names in CORPSE_ORDERS for name in names}
