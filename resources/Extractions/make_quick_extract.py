#!/usr/bin/env python3
# Writes "Quick_Extract.xls" (a flat ODF spreadsheet under the name the
# library opens) from the Basic source beside this script, as the module
# "Quick_Extract" of its Standard library. Run it after changing the .bas
# file; the .xls file is kept in the tree so that the build needs no office
# suite.
import os
from xml.sax.saxutils import escape

here = os.path.dirname(os.path.abspath(__file__))
source = open(os.path.join(here, 'Quick_Extract.bas'), encoding='utf-8').read()
text = ('<?xml version="1.0" encoding="UTF-8"?>\n'
        '<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"'
        ' xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"'
        ' xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"'
        ' xmlns:script="urn:oasis:names:tc:opendocument:xmlns:script:1.0"'
        ' xmlns:ooo="http://openoffice.org/2004/office"'
        ' office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">\n'
        '<office:scripts><office:script script:language="ooo:Basic"><ooo:libraries>'
        '<ooo:library-embedded ooo:name="Standard">\n'
        '<ooo:module ooo:name="Quick_Extract"><ooo:source-code>' + escape(source, {'"': '&quot;'}) +
        '</ooo:source-code></ooo:module>\n'
        '</ooo:library-embedded></ooo:libraries></office:script></office:scripts>\n'
        '<office:body><office:spreadsheet><table:table table:name="Quick_Extract">'
        '<table:table-row><table:table-cell office:value-type="string"><text:p>Quick_Extract'
        '</text:p></table:table-cell></table:table-row></table:table></office:spreadsheet></office:body>\n'
        '</office:document>\n')
with open(os.path.join(here, 'Quick_Extract.xls'), 'w', encoding='utf-8') as f:
    f.write(text)
