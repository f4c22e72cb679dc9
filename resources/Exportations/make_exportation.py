#!/usr/bin/env python3
# Writes "Exportation.xls" and "Exportation.dot" (flat ODF documents under the
# names the library opens) from the Basic sources beside this script, each as
# the module "Exportation" of its Standard library. Run it after changing a
# .bas file; the documents are kept in the tree so that the build needs no
# office suite.
import os
from xml.sax.saxutils import escape

here = os.path.dirname(os.path.abspath(__file__))
head = ('<?xml version="1.0" encoding="UTF-8"?>\n'
        '<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"'
        ' xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"'
        ' xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"'
        ' xmlns:script="urn:oasis:names:tc:opendocument:xmlns:script:1.0"'
        ' xmlns:ooo="http://openoffice.org/2004/office"'
        ' office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.%s">\n')
bodies = {
    'spreadsheet': '<office:body><office:spreadsheet><table:table table:name="Exportation">'
                   '<table:table-row><table:table-cell/></table:table-row></table:table>'
                   '</office:spreadsheet></office:body>\n',
    'text': '<office:body><office:text><text:p/></office:text></office:body>\n',
}
for basic, target, kind in (('Exportation_Workbook.bas', 'Exportation.xls', 'spreadsheet'),
                            ('Exportation_Document.bas', 'Exportation.dot', 'text')):
    source = open(os.path.join(here, basic), encoding='utf-8').read()
    text = (head % kind +
            '<office:scripts><office:script script:language="ooo:Basic"><ooo:libraries>'
            '<ooo:library-embedded ooo:name="Standard">\n'
            '<ooo:module ooo:name="Exportation"><ooo:source-code>' + escape(source, {'"': '&quot;'}) +
            '</ooo:source-code></ooo:module>\n'
            '</ooo:library-embedded></ooo:libraries></office:script></office:scripts>\n' +
            bodies[kind] + '</office:document>\n')
    with open(os.path.join(here, target), 'w', encoding='utf-8') as f:
        f.write(text)
