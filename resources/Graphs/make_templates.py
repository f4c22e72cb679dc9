#!/usr/bin/env python3
# Writes the three graph templates (flat ODF spreadsheets under the .xlt names
# the library opens) from the Basic sources beside this script: each holds
# the module "Graphs" (the shared part) and its own module "Module1" with
# Create_Graphs. Run it after changing a .bas file; the .xlt files are kept in
# the tree so that the build needs no office suite.
import os
from xml.sax.saxutils import escape

here = os.path.dirname(os.path.abspath(__file__))
common = open(os.path.join(here, 'Graphs_Common.bas'), encoding='utf-8').read()
for name in ('DM_SPLOM', 'DM_Attribute', 'DM_SP'):
    own = open(os.path.join(here, name + '.bas'), encoding='utf-8').read()
    def module(mname, source):
        return ('<ooo:module ooo:name="%s"><ooo:source-code>%s</ooo:source-code></ooo:module>'
                % (mname, escape(source, {'"': '&quot;'})))
    text = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"'
            ' xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"'
            ' xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"'
            ' xmlns:script="urn:oasis:names:tc:opendocument:xmlns:script:1.0"'
            ' xmlns:ooo="http://openoffice.org/2004/office"'
            ' office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">\n'
            '<office:scripts><office:script script:language="ooo:Basic"><ooo:libraries>'
            '<ooo:library-embedded ooo:name="Standard">\n'
            + module('Graphs', common) + '\n' + module('Module1', own) + '\n'
            '</ooo:library-embedded></ooo:libraries></office:script></office:scripts>\n'
            '<office:body><office:spreadsheet><table:table table:name="Graphs">'
            '<table:table-row><table:table-cell office:value-type="string"><text:p>' + name +
            '</text:p></table:table-cell></table:table-row></table:table></office:spreadsheet></office:body>\n'
            '</office:document>\n')
    with open(os.path.join(here, name + '.xlt'), 'w', encoding='utf-8') as f:
        f.write(text)
