// A small XSD of the test namespace, shared by the XML tests of every layer.
#pragma once

inline constexpr char kSchema[] =
    "<?xml version=\"1.0\"?>\n"
    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:test:korval\"\n"
    "           xmlns=\"urn:test:korval\" elementFormDefault=\"qualified\">\n"
    "  <xs:element name=\"XML\">\n"
    "    <xs:complexType><xs:sequence>\n"
    "      <xs:element name=\"Obj\" maxOccurs=\"unbounded\">\n"
    "        <xs:complexType><xs:attribute name=\"ID\" type=\"xs:int\" use=\"required\"/></xs:complexType>\n"
    "      </xs:element>\n"
    "    </xs:sequence></xs:complexType>\n"
    "  </xs:element>\n"
    "</xs:schema>\n";
