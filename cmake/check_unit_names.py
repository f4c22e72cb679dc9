#!/usr/bin/env python3
"""Fails when the files of one library unit (lumden_library_units in
LumdenLayers.cmake) define the same name in their anonymous namespaces, or
when a file's anonymous namespace defines a name that a header of its layer,
of a layer below or of the public tree declares for a function or a variable.

In a unit the anonymous namespaces of its files are one namespace: a second
definition of a name fails to compile at best, and at worst it is a second
overload, or it hides the header's function from a call inside another
file's anonymous namespace, so that the call goes elsewhere than it does
when each file is compiled alone. Names are read from the text: a line at
the top level of an anonymous namespace that defines a function, a variable,
a type or an alias.

  check_unit_names.py SOURCE_ROOT LAYER_ORDER UNIT_FILE...

SOURCE_ROOT is the folder of the layers (src/) and of the public tree beside
it (SOURCE_ROOT/../include/lumden); LAYER_ORDER the layers lowest first,
separated by ";"; each UNIT_FILE includes its sources by their path from
SOURCE_ROOT.
"""
import collections
import os
import re
import sys

FUNCTION = re.compile(r'^(?:template\s*<[^>]*>\s*)?(?:[\w:<>,*&\s]+?)\b([A-Za-z_]\w*)\s*\(')
VARIABLE = re.compile(r'^(?:constexpr|const|static|inline)\b[^=;(]*?\b([A-Za-z_]\w*)\s*(?:\[[^\]]*\])?\s*(?:=|\{|;)')
EXTERN = re.compile(r'^extern\b[^=;(]*?\b([A-Za-z_]\w*)\s*(?:\[[^\]]*\])?\s*;')
TYPE = re.compile(r'^(?:struct|class|enum(?:\s+class)?|using)\s+(?!namespace\b)([A-Za-z_]\w*)')
KEYWORDS = {'if', 'for', 'while', 'switch', 'return', 'operator', 'sizeof', 'decltype'}
INCLUDE = re.compile(r'^#include\s+"([^"]+)"')


def code_lines(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        for line in f:
            yield line.rstrip('\n'), line.split('//')[0]


def anonymous_names(path):
    """The names defined at the top level of the file's anonymous namespaces."""
    names = set()
    depth = 0
    anonymous_depth = None
    for line, code in code_lines(path):
        if anonymous_depth is None and re.match(r'^namespace\s*\{', code):
            anonymous_depth = depth
            depth += code.count('{') - code.count('}')
            continue
        if anonymous_depth is not None and depth == anonymous_depth + 1 and line[:1] not in ('', ' ', '\t', '}', '#'):
            for pattern in (TYPE, VARIABLE, FUNCTION):
                match = pattern.match(code)
                if match:
                    if match.group(1) not in KEYWORDS:
                        names.add(match.group(1))
                    break
        depth += code.count('{') - code.count('}')
        if anonymous_depth is not None and depth <= anonymous_depth:
            anonymous_depth = None
    return names


def header_functions(folder):
    """Function or variable name -> the headers below the folder that declare it at their top level."""
    found = collections.defaultdict(set)
    for directory, _, files in os.walk(folder):
        for name in files:
            if name.endswith('.h'):
                path = os.path.join(directory, name)
                for line, code in code_lines(path):
                    if line[:1] in (' ', '\t'):
                        continue
                    match = EXTERN.match(code) or VARIABLE.match(code) or FUNCTION.match(code)
                    if match and match.group(1) not in KEYWORDS:
                        found[match.group(1)].add(path)
    return found


def main():
    root, order, units = sys.argv[1], sys.argv[2].split(';'), sys.argv[3:]
    public = header_functions(os.path.join(root, '..', 'include', 'lumden'))
    by_layer = {layer: header_functions(os.path.join(root, layer)) for layer in order}
    findings = []
    for unit in units:
        sources = [m.group(1) for _, code in code_lines(unit) for m in [INCLUDE.match(code)] if m]
        if not sources:
            continue
        layer = sources[0].split('/')[0]
        visible = [public] + [by_layer[l] for l in order[:order.index(layer) + 1]] if layer in order else [public]
        defined = collections.defaultdict(list)
        for source in sources:
            for name in anonymous_names(os.path.join(root, source)):
                defined[name].append(source)
        unit_name = os.path.relpath(unit, os.path.dirname(os.path.dirname(unit)))
        for name, sources_of_name in sorted(defined.items()):
            if len(sources_of_name) > 1:
                findings.append(f'{unit_name}: {name} is defined in the anonymous namespaces of '
                                f'{" and ".join(sources_of_name)}')
            headers = sorted({os.path.relpath(h, root) for table in visible for h in table.get(name, ())})
            if headers:
                findings.append(f'{unit_name}: {name} of the anonymous namespace of {sources_of_name[0]} '
                                f'is also declared in {", ".join(headers)}')
    if findings:
        print('Names that a library unit would define twice (rename one, or share it through a header):')
        print('\n'.join(findings))
        return 1
    print(f'{len(units)} units: no name defined twice')
    return 0


if __name__ == '__main__':
    sys.exit(main())
