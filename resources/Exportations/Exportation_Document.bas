' The exportation's template. The library runs, on the new document made from
' it: "Initialize" once, then per object "Add_Doc_Object" (a heading with the
' object's name), "Insert_Text" and "Insert_Picture" (each into the current
' paragraph, which ends when the flag is set), "Close_Doc_Object", and
' "Finalize" at the end.
Option Explicit

Sub Initialize(sConfig_Folder, sObject_Type, sUser)
  Dim oCursor As Object
  oCursor = End_Cursor()
  oCursor.ParaStyleName = "Title"
  ThisComponent.getText().insertString(oCursor, sObject_Type, False)
  New_Paragraph(oCursor, "Standard")
  ThisComponent.getText().insertString(oCursor, sUser, False)
  New_Paragraph(oCursor, "Standard")
End Sub

Sub Add_Doc_Object(sName)
  Dim oCursor As Object
  oCursor = End_Cursor()
  If Not Paragraph_Empty(oCursor) Then New_Paragraph(oCursor, "Standard")
  oCursor.ParaStyleName = "Heading 1"
  ThisComponent.getText().insertString(oCursor, sName, False)
  New_Paragraph(oCursor, "Standard")
End Sub

Sub Insert_Text(sText, bNew_Paragraph)
  Dim oCursor As Object
  oCursor = End_Cursor()
  ThisComponent.getText().insertString(oCursor, sText, False)
  If bNew_Paragraph Then New_Paragraph(oCursor, "Standard")
End Sub

' The picture as a character of the paragraph, at most 16 cm wide.
Sub Insert_Picture(sPath, bNew_Paragraph)
  Dim oCursor As Object, oProvider As Object, oGraphic As Object, oFrame As Object, oSize As Object
  Dim aProps(0) As New com.sun.star.beans.PropertyValue
  oCursor = End_Cursor()
  oProvider = CreateUnoService("com.sun.star.graphic.GraphicProvider")
  aProps(0).Name = "URL" : aProps(0).Value = ConvertToURL(sPath)
  oGraphic = oProvider.queryGraphic(aProps())
  oFrame = ThisComponent.createInstance("com.sun.star.text.TextGraphicObject")
  oFrame.Graphic = oGraphic
  oFrame.AnchorType = com.sun.star.text.TextContentAnchorType.AS_CHARACTER
  oSize = oGraphic.Size100thMM
  If oSize.Width > 0 And oSize.Height > 0 Then
    If oSize.Width > 16000 Then
      oSize.Height = oSize.Height * 16000 / oSize.Width
      oSize.Width = 16000
    End If
    oFrame.Size = oSize
  End If
  ThisComponent.getText().insertTextContent(oCursor, oFrame, False)
  If bNew_Paragraph Then New_Paragraph(oCursor, "Standard")
End Sub

Sub Close_Doc_Object()
  Dim oCursor As Object
  oCursor = End_Cursor()
  If Not Paragraph_Empty(oCursor) Then New_Paragraph(oCursor, "Standard")
End Sub

Sub Finalize()
  ThisComponent.getText().createTextCursor().gotoStart(False)
End Sub

Private Function End_Cursor() As Object
  Dim oCursor As Object
  oCursor = ThisComponent.getText().createTextCursor()
  oCursor.gotoEnd(False)
  End_Cursor = oCursor
End Function

Private Function Paragraph_Empty(oCursor) As Boolean
  Dim oProbe As Object
  oProbe = ThisComponent.getText().createTextCursorByRange(oCursor)
  oProbe.gotoStartOfParagraph(True)
  Paragraph_Empty = Len(oProbe.getString()) = 0
End Function

Private Sub New_Paragraph(oCursor, sStyle As String)
  ThisComponent.getText().insertControlCharacter(oCursor, com.sun.star.text.ControlCharacter.PARAGRAPH_BREAK, False)
  oCursor.ParaStyleName = sStyle
End Sub
