#!/usr/bin/env python3
"""Fails when the files of one library unit (lumden_library_units in
LumdenLayers.cmake) define the same file-local name, when a file defines one
named like a function or a variable that a header of its layer, of a layer
below or of the public tree declares, or when a file's using-directive would
reach the files after it.

In a unit the anonymous namespaces of its files are one namespace, and their
file scopes one scope: a second definition of a name fails to compile at
best, and at worst it is a second overload, or it hides the header's
function from a call in another file, so that the call goes elsewhere than
it does when each file is compiled alone. Likewise "using namespace N" in an
anonymous namespace or at file scope makes N's names visible in every file
after it in the unit.

Names are read from the text: a line at namespace scope, starting in its
first column, that defines a function, a variable, a type or an alias at the
top level of an anonymous namespace, or that declares a function or a
variable static outside one. Comments are left out and the text of string
and character literals (raw strings too) is blanked before braces are
counted, so a brace inside a literal does not lose the place.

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
STATIC = re.compile(r'^(?:template\s*<[^>]*>\s*)?static\b')
USING_NAMESPACE = re.compile(r'^using\s+namespace\s+([\w:]+)\s*;')
KEYWORDS = {'if', 'for', 'while', 'switch', 'return', 'operator', 'sizeof', 'decltype'}
INCLUDE = re.compile(r'^#include\s+"([^"]+)"')
NAMESPACE_HEAD = re.compile(r'^\s*(?:inline\s+)?namespace\b\s*([\w:]*)\s*$')
LINKAGE_HEAD = re.compile(r'^\s*extern\s*""\s*$')
# The prefixes of a character or string literal, and those of a raw string.
LITERAL_PREFIXES = {'L', 'u', 'U', 'u8'}
RAW_PREFIXES = {'R', 'LR', 'uR', 'UR', 'u8R'}


def code_of(text):
    """The text with its comments replaced by blanks and the contents of its
    string and character literals left out ("" and ''); line breaks stay
    where they were, so its lines are the file's."""
    out = []
    i, n = 0, len(text)
    token = ''  # the identifier or number just before i
    while i < n:
        c = text[i]
        if c == '/' and text.startswith('//', i):
            j = text.find('\n', i)
            i = n if j < 0 else j
            token = ''
            continue
        if c == '/' and text.startswith('/*', i):
            j = text.find('*/', i + 2)
            end = n if j < 0 else j + 2
            out.append(' ' + '\n' * text.count('\n', i, end))
            i = end
            token = ''
            continue
        if c == '"' and token in RAW_PREFIXES:
            open_paren = text.find('(', i)
            delimiter = text[i + 1:open_paren] if open_paren >= 0 else ''
            j = text.find(')' + delimiter + '"', open_paren + 1) if open_paren >= 0 else -1
            end = n if j < 0 else j + len(delimiter) + 2
            out.append('""' + '\n' * text.count('\n', i, end))
            i = end
            token = ''
            continue
        if c == '"' or (c == "'" and (not token or token in LITERAL_PREFIXES)):
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            out.append(c + c + '\n' * text.count('\n', i, j))
            i = min(j + 1, n) if j < n and text[j] == c else j
            token = ''
            continue
        if c.isalnum() or c == '_' or (c == "'" and token[:1].isdigit()):
            # A quote inside a number is a digit separator (1'000).
            token += c
        else:
            token = ''
        out.append(c)
        i += 1
    return ''.join(out)


def code_lines(path):
    """(line, code) of each line of the file: its text, and its code without
    comments and with its literals blanked."""
    with open(path, encoding='utf-8', errors='replace') as f:
        text = f.read()
    return list(zip(text.split('\n'), code_of(text).split('\n')))


def file_local_names(path):
    """What the file defines or uses at namespace scope that its unit's later
    files see: {name: how}, how being 'anonymous' (the top level of an
    anonymous namespace) or 'static' (declared static outside one), and the
    using-directives [(namespace, where)] made in an anonymous namespace or at
    file scope, where being 'anonymous' or 'file scope'."""
    names = {}
    directives = []
    scopes = []  # one per open brace: 'anonymous', 'namespace' (named, or extern "C") or 'other'
    head = ''  # the code since the last ";", "{" or "}", which a "{" opens
    for line, code in code_lines(path):
        at_namespace_scope = all(scope != 'other' for scope in scopes)
        in_anonymous = 'anonymous' in scopes
        text = code.strip()
        if at_namespace_scope and line[:1] not in ('', ' ', '\t', '}', '#') and not code.startswith('#'):
            directive = USING_NAMESPACE.match(text)
            if directive and (in_anonymous or not scopes):
                directives.append((directive.group(1), 'anonymous' if in_anonymous else 'file scope'))
            elif in_anonymous:
                for pattern in (TYPE, VARIABLE, FUNCTION):
                    match = pattern.match(text)
                    if match:
                        if match.group(1) not in KEYWORDS:
                            names[match.group(1)] = 'anonymous'
                        break
            elif STATIC.match(text):
                unstatic = STATIC.sub('', text, count=1).lstrip()
                match = VARIABLE.match(text) or FUNCTION.match(unstatic)
                if match and match.group(1) not in KEYWORDS:
                    names[match.group(1)] = 'static'
        if code.startswith('#'):
            continue
        for c in code:
            if c == '{':
                named = NAMESPACE_HEAD.match(head)
                if named:
                    scopes.append('namespace' if named.group(1) else 'anonymous')
                elif LINKAGE_HEAD.match(head):
                    scopes.append('namespace')
                else:
                    scopes.append('other')
                head = ''
            elif c == '}':
                if scopes:
                    scopes.pop()
                head = ''
            elif c == ';':
                head = ''
            else:
                head += c
        head += ' '
    return names, directives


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


def where(how, source):
    return f'the anonymous namespace of {source}' if how == 'anonymous' else f'a static declaration of {source}'


def main():
    root, order, units = sys.argv[1], sys.argv[2].split(';'), sys.argv[3:]
    public = header_functions(os.path.join(root, '..', 'include', 'lumden'))
    by_layer = {layer: header_functions(os.path.join(root, layer)) for layer in order}
    findings = []
    for unit in units:
        sources = [m.group(1) for line, _ in code_lines(unit) for m in [INCLUDE.match(line)] if m]
        if not sources:
            continue
        layer = sources[0].split('/')[0]
        visible = [public] + [by_layer[l] for l in order[:order.index(layer) + 1]] if layer in order else [public]
        defined = collections.defaultdict(list)
        unit_name = os.path.relpath(unit, os.path.dirname(os.path.dirname(unit)))
        for source in sources:
            names, directives = file_local_names(os.path.join(root, source))
            for name, how in names.items():
                defined[name].append((source, how))
            for namespace, scope in directives:
                place = f'the anonymous namespace of {source}' if scope == 'anonymous' else f'the file scope of {source}'
                findings.append(f'{unit_name}: "using namespace {namespace}" in {place} reaches the files after it '
                                f'(make it in the functions that need it)')
        for name, places in sorted(defined.items()):
            if len(places) > 1:
                if all(how == 'anonymous' for _, how in places):
                    findings.append(f'{unit_name}: {name} is defined in the anonymous namespaces of '
                                    f'{" and ".join(source for source, _ in places)}')
                else:
                    findings.append(f'{unit_name}: {name} is defined in '
                                    f'{" and in ".join(where(how, source) for source, how in places)}')
            headers = sorted({os.path.relpath(h, root) for table in visible for h in table.get(name, ())})
            if headers:
                source, how = places[0]
                findings.append(f'{unit_name}: {name} of {where(how, source)} is also declared in {", ".join(headers)}')
    if findings:
        print('Names that a library unit would define twice or spread (rename one, share it through a header, '
              'or keep a using-directive in its functions):')
        print('\n'.join(findings))
        return 1
    print(f'{len(units)} units: no name defined twice')
    return 0


if __name__ == '__main__':
    sys.exit(main())
