#!/usr/bin/env python3
"""Compile the scenario sources in tools/mapgen/scenarios/*.scn into the .map files of data/.

    mapgen.py [--out DIR] [--check] [FILE.scn ...]

Without files every source is compiled. --check writes nothing and fails when a .map in the
output directory differs from what its source gives. The .map files ship; the sources are
where scenarios are edited.

Source format (one item a line, '#' starts a comment line, blank lines are ignored outside
texts):

    file NAME.map           output file name
    title TEXT              title shown on the scenario screen (keep it to 24 characters)
    name TEXT               the scenario's kind; "tutorial" turns on the tutorial prompt
    turn N / end N          first turn and the turn at whose start the game ends
    comp C / ai C / baseter N
    face SIDE DIR           the direction 1..6 the side's units face unless a unit says
                            otherwise (Vestmark 3, Kordavia 6 when not given)
    desc ... enddesc        description lines in the display mark-up, taken as written
    terrain ... endterrain  one line of letters per map row, one letter per column:
                              .  Clear     c  City      ~  Water     d  Desert
                              f  Forest    m  Mountain  v  Village   s  Swamp
                              h  Hill      o  Oil field a  Airfield  ;  Farm
    roads ... endroads      same shape; '=' a road ('=' on water is a bridge), '.' none
    objectives ... endobjectives
                            same shape; 'u' held by Vestmark, 's' by Kordavia, 'n' by
                            nobody, '.' no objective
    units ... endunits      ID SIDE TYPE ROW COL [key=value ...]
    sign ID ... endsign     the text of signpost ID, lines taken as written
    group SIDE START END PROB ROW COL ... endgroup
                            a reinforcement group entering at ROW,COL between turns START
                            and END with PROB percent; its lines are TYPE [xN] [key=value ...]

TYPE is tank, apc (bmp), hq, art, gar, inf, para or sign. The keys sp, ef, mm (full
movement), rng, face and mode override the values of the type table below, which every
scenario shares so that a type plays the same way everywhere.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

TERRAIN = {'.': 0, 'c': 1, '~': 2, 'd': 3, 'f': 4, 'm': 5, 'v': 6, 's': 7, 'h': 8,
           'o': 9, 'a': 10, ';': 11}
WATER = 2

TYPE_CODE = {'tank': 1, 'apc': 2, 'bmp': 2, 'hq': 3, 'art': 4, 'gar': 5, 'inf': 6,
             'para': 7, 'sign': 8}
TYPE_NAME = {1: 'Tank', 2: 'APC', 3: 'HQ', 4: 'Artillery', 5: 'Garrison', 6: 'Foot Inf',
             7: 'Paratroopers', 8: 'Information Sign'}

# Strength, efficiency, full movement, range per side and type. Vestmark fields fewer,
# better-trained units; Kordavia's artillery reaches one hex further. Signposts stand at
# full strength so that headquarters' healing passes them over.
TYPES = {
    'u': {1: (12, 6, 8, 1), 2: (9, 6, 10, 1), 3: (6, 6, 6, 1), 4: (10, 6, 5, 5),
          5: (10, 4, 0, 1), 6: (8, 5, 4, 1), 7: (8, 7, 5, 1), 8: (12, 7, 0, 0)},
    's': {1: (12, 5, 8, 1), 2: (9, 5, 10, 1), 3: (6, 5, 6, 1), 4: (12, 5, 4, 6),
          5: (10, 4, 0, 1), 6: (8, 5, 4, 1), 7: (8, 6, 5, 1), 8: (12, 7, 0, 0)},
}
DEFAULT_FACE = {'u': 3, 's': 6}

# Capacities of the game's records, and the widths at which texts still read at a good size
# in the scenario screen's description box and the signpost window.
MAX_HEX, MAX_DIM, MAX_UN, MAX_DESC_FILE, DESC_LEN = 2000, 80, 200, 118, 95
MAX_SIGN, MAX_SIGNLINE, SIGNLINE_LEN, MAX_RGROUP, MAX_GRPUN = 40, 30, 79, 120, 20
TITLE_LEN, PNAME_LEN = 95, 31
GOOD_TITLE, GOOD_DESC, GOOD_SIGN = 24, 56, 66


class ScnError(Exception):
    pass


class Unit:
    def __init__(self, uid, side, utype, r, c, opts, where, faces=DEFAULT_FACE):
        if side not in TYPES:
            raise ScnError(f'{where}: side must be u or s, not {side!r}')
        if utype not in TYPE_CODE:
            raise ScnError(f'{where}: unknown unit type {utype!r}')
        self.id, self.side, self.type, self.r, self.c = uid, side, TYPE_CODE[utype], r, c
        sp, ef, mm, rng = TYPES[side][self.type]
        vals = {'sp': sp, 'ef': ef, 'mm': mm, 'rng': rng, 'face': faces[side],
                'mode': 'n'}
        for kv in opts:
            k, _, v = kv.partition('=')
            if k not in vals or not v:
                raise ScnError(f'{where}: bad option {kv!r}')
            vals[k] = v if k == 'mode' else int(v)
        self.sp, self.ef, self.mm, self.rng = vals['sp'], vals['ef'], vals['mm'], vals['rng']
        self.face, self.mode = vals['face'], vals['mode']
        self.notes = []   # comment lines of the source that stand before the unit
        self.remark = ''  # the comment at the end of its source line
        if not 1 <= self.sp <= 12 or not 0 <= self.ef <= 7:
            raise ScnError(f'{where}: strength 1..12 and efficiency 0..7')
        if not 0 <= self.mm <= 12 or not 0 <= self.rng <= 12 or not 1 <= self.face <= 6:
            raise ScnError(f'{where}: movement 0..12, range 0..12, facing 1..6')
        if self.mode not in ('n', 't'):
            raise ScnError(f'{where}: mode n or t')

    def line(self):
        return (f'{self.id}:{self.side}:{self.sp}:{self.ef}:{self.face}:{self.type}:'
                f'{self.mm}:{self.mm}:{self.mode}:{self.rng}')

    def label(self):
        side = 'US' if self.side == 'u' else 'Sov'
        name = 'BMP' if self.type == 2 and self.side == 's' else TYPE_NAME[self.type]
        return f'{side} {name}'


class Scenario:
    def __init__(self, path):
        self.path = path
        self.file = None
        self.title = None
        self.name = 'battle'
        self.turn, self.end, self.comp, self.ai, self.baseter = 1, 10, 's', 'h', 0
        self.desc, self.terrain, self.roads, self.objs = [], [], [], []
        self.units, self.signs, self.groups = [], {}, []
        self.face = dict(DEFAULT_FACE)


def block(lines, i, end):
    """Lines from i up to the line END; returns them and the index after END."""
    out = []
    while i < len(lines):
        if lines[i].rstrip() == end:
            return out, i + 1
        out.append(lines[i].rstrip('\n'))
        i += 1
    raise ScnError(f'missing {end}')


def grid(rows):
    return [r.strip() for r in rows if r.strip() and not r.lstrip().startswith('#')]


def parse(path):
    s = Scenario(path)
    with open(path, encoding='utf-8') as f:
        lines = f.read().split('\n')
    i = 0
    while i < len(lines):
        raw = lines[i]
        where = f'{os.path.basename(path)}:{i + 1}'
        i += 1
        text = raw.strip()
        if not text or text.startswith('#'):
            continue
        key, _, rest = text.partition(' ')
        rest = rest.strip()
        if key == 'file':
            s.file = rest
        elif key == 'title':
            s.title = rest
        elif key == 'name':
            s.name = rest
        elif key in ('turn', 'end', 'baseter'):
            setattr(s, key, int(rest))
        elif key in ('comp', 'ai'):
            setattr(s, key, rest)
        elif key == 'face':
            side, _, d = rest.partition(' ')
            if side not in DEFAULT_FACE or not 1 <= int(d) <= 6:
                raise ScnError(f'{where}: face SIDE 1..6 expected')
            s.face[side] = int(d)
        elif key == 'desc':
            s.desc, i = block(lines, i, 'enddesc')
        elif key == 'terrain':
            rows, i = block(lines, i, 'endterrain')
            s.terrain = grid(rows)
        elif key == 'roads':
            rows, i = block(lines, i, 'endroads')
            s.roads = grid(rows)
        elif key == 'objectives':
            rows, i = block(lines, i, 'endobjectives')
            s.objs = grid(rows)
        elif key == 'units':
            rows, i = block(lines, i, 'endunits')
            notes = []
            for n, row in enumerate(rows):
                if row.strip().startswith('#'):
                    notes.append(row.strip())
                    continue
                f = row.split('#')[0].split()
                if not f:
                    continue
                if len(f) < 5:
                    raise ScnError(f'{where}+{n + 1}: ID SIDE TYPE ROW COL expected')
                s.units.append(Unit(int(f[0]), f[1], f[2], int(f[3]), int(f[4]), f[5:],
                                    f'{where}+{n + 1}', s.face))
                s.units[-1].notes, notes = notes, []
                s.units[-1].remark = row.partition('#')[2].strip()
        elif key == 'sign':
            num = int(rest)
            if num in s.signs:
                raise ScnError(f'{where}: sign {num} given twice')
            s.signs[num], i = block(lines, i, 'endsign')
        elif key == 'group':
            f = rest.split()
            if len(f) != 6:
                raise ScnError(f'{where}: group SIDE START END PROB ROW COL expected')
            side = f[0]
            start, end, prob, r, c = (int(x) for x in f[1:])
            rows, i = block(lines, i, 'endgroup')
            units = []
            for n, row in enumerate(rows):
                g = row.split('#')[0].split()
                if not g:
                    continue
                count, opts = 1, g[1:]
                if opts and opts[0].startswith('x'):
                    count, opts = int(opts[0][1:]), opts[1:]
                for _ in range(count):
                    units.append(Unit(0, side, g[0], -1, -1, opts, f'{where}+{n + 1}', s.face))
            s.groups.append((side, start, end, prob, r, c, units))
        else:
            raise ScnError(f'{where}: unknown item {key!r}')
    return s


def neighbours(r, c):
    if c % 2 == 0:
        return [(r - 1, c), (r - 1, c + 1), (r, c + 1), (r + 1, c), (r, c - 1), (r - 1, c - 1)]
    return [(r - 1, c), (r, c + 1), (r + 1, c + 1), (r + 1, c), (r + 1, c - 1), (r, c - 1)]


def check(s):
    """Refuses a scenario that breaks a capacity or a rule; returns warnings on readability."""
    warn = []
    name = os.path.basename(s.path)
    if not s.file or not s.file.endswith('.map'):
        raise ScnError(f'{name}: no file NAME.map')
    if not s.title or len(s.title) > TITLE_LEN or len(s.name) > PNAME_LEN:
        raise ScnError(f'{name}: title missing or too long, or name too long')
    if len(s.title) > GOOD_TITLE:
        warn.append(f'title longer than {GOOD_TITLE}: {s.title}')
    rows, cols = len(s.terrain), len(s.terrain[0]) if s.terrain else 0
    if not (1 <= rows <= MAX_DIM and 1 <= cols <= MAX_DIM and rows * cols <= MAX_HEX):
        raise ScnError(f'{name}: map {rows} x {cols} breaks 80 x 80 or 2000 hexes')
    for layer, lname, letters in ((s.terrain, 'terrain', TERRAIN), (s.roads, 'roads', '=.'),
                                  (s.objs, 'objectives', 'usn.')):
        if len(layer) != rows or any(len(r) != cols for r in layer):
            raise ScnError(f'{name}: {lname} is not {rows} x {cols}')
        for r, line in enumerate(layer):
            for c, ch in enumerate(line):
                if ch not in letters:
                    raise ScnError(f'{name}: {lname} {r},{c}: unknown letter {ch!r}')
    held = ''.join(s.objs).replace('.', '')
    if not held:
        raise ScnError(f'{name}: no objectives')
    if held == 'u' * len(held) or held == 's' * len(held):
        raise ScnError(f'{name}: one side holds every objective, which wins on turn 3')
    if s.comp not in '0usb' or s.ai not in 'mh' or not 0 <= s.baseter <= 11:
        raise ScnError(f'{name}: comp, ai or baseter out of range')
    if not 1 <= s.turn < s.end:
        raise ScnError(f'{name}: turn must come before end')

    def on_land(r, c):
        return (0 <= r < rows and 0 <= c < cols and
                (TERRAIN[s.terrain[r][c]] != WATER or s.roads[r][c] == '='))

    ids, hexes = set(), set()
    if len(s.units) > MAX_UN:
        raise ScnError(f'{name}: {len(s.units)} units, at most {MAX_UN}')
    for u in s.units:
        if u.id in ids:
            raise ScnError(f'{name}: unit id {u.id} used twice')
        ids.add(u.id)
        if (u.type == 8) != (u.id > 500):
            raise ScnError(f'{name}: unit {u.id}: signposts and only they have ids above 500')
        if u.type != 8 and not 1 <= u.id <= 499:
            raise ScnError(f'{name}: unit {u.id}: ids 1..499')
        if not on_land(u.r, u.c):
            raise ScnError(f'{name}: unit {u.id} at {u.r},{u.c} is off the map or on water')
        if (u.r, u.c) in hexes:
            raise ScnError(f'{name}: two units on {u.r},{u.c}')
        hexes.add((u.r, u.c))
    posts = {u.id for u in s.units if u.type == 8}
    if posts != set(s.signs):
        raise ScnError(f'{name}: signposts {sorted(posts)} and sign texts {sorted(s.signs)} differ')
    if len(s.signs) > MAX_SIGN:
        raise ScnError(f'{name}: more than {MAX_SIGN} signs')
    if len(s.desc) > MAX_DESC_FILE:
        raise ScnError(f'{name}: more than {MAX_DESC_FILE} description lines')
    texts = [('desc', line, DESC_LEN, GOOD_DESC) for line in s.desc]
    for num, lines in s.signs.items():
        if len(lines) > MAX_SIGNLINE:
            raise ScnError(f'{name}: sign {num} has more than {MAX_SIGNLINE} lines')
        texts += [(f'sign {num}', line, SIGNLINE_LEN, GOOD_SIGN) for line in lines]
    for what, line, cap, good in texts:
        if line.startswith('#') or line.startswith('END'):
            raise ScnError(f'{name}: {what}: a text line may not begin with # or END: {line}')
        if len(line) > cap:
            raise ScnError(f'{name}: {what}: line longer than {cap}: {line}')
        shown = line
        for tag in 'ABCGgLNORUWY':
            shown = shown.replace(f'<{tag}>', '')
        if len(shown) > good and '<L>' not in line:
            warn.append(f'{what}: {len(shown)} characters: {shown}')
        if '<L>' in line and len(shown) > 30:
            warn.append(f'{what}: large line of {len(shown)} characters: {shown}')
    if len(s.groups) > MAX_RGROUP:
        raise ScnError(f'{name}: more than {MAX_RGROUP} groups')
    if len(s.units) + sum(len(g[6]) for g in s.groups) > MAX_UN:
        raise ScnError(f'{name}: units and reinforcements together exceed {MAX_UN}; '
                       'destroyed units keep their place, so late arrivals would be lost')
    for side, start, end, prob, r, c, units in s.groups:
        where = f'{name}: group at {r},{c}'
        if side not in 'us' or not 1 <= start <= end or not 0 < prob <= 100:
            raise ScnError(f'{where}: side, turns or probability out of range')
        if not 1 <= len(units) <= MAX_GRPUN:
            raise ScnError(f'{where}: 1..{MAX_GRPUN} units')
        if not on_land(r, c) or not all(on_land(nr, nc) for nr, nc in neighbours(r, c)
                                        if 0 <= nr < rows and 0 <= nc < cols):
            raise ScnError(f'{where}: the entry hex and its neighbours must be land on the map')
        if end >= s.end:
            warn.append(f'{where}: may arrive after the game has ended')
    return warn


def emit(s):
    rows, cols = len(s.terrain), len(s.terrain[0])
    src = os.path.relpath(s.path, ROOT)
    out = [f'# {s.file}: made by tools/mapgen/mapgen.py from {src};',
           '# edit the source and run the generator again.',
           'NAME', s.title, 'DESC', *s.desc, 'ENDDESC',
           'PARMS', '# rows:cols:turn:end:comp:baseter:name:ai',
           f'{rows}:{cols}:{s.turn}:{s.end}:{s.comp}:{s.baseter}:{s.name}:{s.ai}', 'ENDPARMS']
    at = {(u.r, u.c): u.id for u in s.units}
    out += ['MAP', '# down:over:terrain:rd:unid:obj']
    for r in range(rows):
        out.append(f'# row {r}: {s.terrain[r]}')
        for c in range(cols):
            obj = s.objs[r][c] if s.objs[r][c] != '.' else '0'
            rd = 1 if s.roads[r][c] == '=' else 0
            out.append(f'{r}:{c}:{TERRAIN[s.terrain[r][c]]}:{rd}:{at.get((r, c), 0)}:{obj}')
    out.append('ENDMAP')

    def unit_section(units, with_pos):
        lines = ['UNITS', '# id:side:sp:ef:face:type:cmove:mmove:mode:range']
        for u in units:
            lines += [n for n in u.notes if n != '# id side type row col']
            lines.append(f'# {u.label()}' + (f' at {u.r},{u.c}' if with_pos else '') +
                         (f': {u.remark}' if u.remark else ''))
            lines.append(u.line())
        return lines + ['ENDUNIT']

    out += unit_section(s.units, True)
    out += ['#', '# Signpost contents', 'SIGN']
    for num in sorted(s.signs):
        out += ['ONE', '# Sign (unit) num, followed by sign text', str(num), *s.signs[num],
                'ENDONE']
    out += ['ENDSIGN', '#', '# Reinforcement groups to arrive later', 'REIN']
    for side, start, end, prob, r, c, units in s.groups:
        out += ['RGROUP', '# side:startturn:endturn:probarriv:d:o',
                f'{side}:{start}:{end}:{prob}:{r}:{c}', *unit_section(units, False), 'ENDRGROUP']
    out.append('ENDREIN')
    return '\n'.join(out) + '\n'


def main():
    ap = argparse.ArgumentParser(description='Compile scenario sources into .map files.')
    ap.add_argument('--out', default=os.path.join(ROOT, 'data'))
    ap.add_argument('--check', action='store_true')
    ap.add_argument('--quiet', action='store_true', help='do not print readability warnings')
    ap.add_argument('sources', nargs='*')
    a = ap.parse_args()
    sources = a.sources or sorted(
        os.path.join(HERE, 'scenarios', f) for f in os.listdir(os.path.join(HERE, 'scenarios'))
        if f.endswith('.scn'))
    failed = False
    for path in sources:
        try:
            s = parse(path)
            warnings = check(s)
        except (ScnError, ValueError) as e:
            print(f'mapgen: {e}', file=sys.stderr)
            failed = True
            continue
        if not a.quiet:
            for w in warnings:
                print(f'mapgen: {os.path.basename(path)}: {w}', file=sys.stderr)
        text = emit(s)
        target = os.path.join(a.out, s.file)
        if a.check:
            try:
                with open(target, encoding='utf-8', newline='') as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                print(f'mapgen: {target} is not what {path} gives', file=sys.stderr)
                failed = True
        else:
            with open(target, 'w', encoding='utf-8', newline='\n') as f:
                f.write(text)
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
