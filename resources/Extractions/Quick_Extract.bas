' Quick_Extract: builds an Excel extraction report from the files the library
' writes into one folder. "Templates.tsv" has one line per run state (the
' report's document first): document key, template path, number of data
' files, objects worksheet. "Data_<key>_<k>.tsv" has one line per place:
' instance number, worksheet, row, column, value; a line that places a
' sub-document instance has an empty value, then the instance number and the
' sub-document's key. Files are UTF-8, fields separated by TAB. In a value
' "\", TAB, CR and LF are written "\\", "\t", "\r" and "\n"; "<br>", the
' knowledge base's line break in texts, becomes one in the cell.
' The report is a new workbook from the first template, left open.
Option Explicit

Private aLine() As String     ' every data line read
Private aLine_Doc() As Long   ' the key of the document whose file holds it
Private aInst() As Long       ' its instance number
Private nLine As Long
Private aFirst() As Long      ' by instance: where its lines start in aOrder
Private aOrder() As Long      ' line numbers grouped by instance, in file order
Private nInst As Long
Private aKey() As Long, aTemplate() As String, aSheet() As String
Private nDoc As Long

Function Extract_Data(sTemplates)
  Dim sDir As String, aIndex, aField, i As Long, k As Long, oReport As Object
  sDir = Folder_Of(sTemplates)
  aIndex = Read_Lines(sTemplates)
  nDoc = 0
  nLine = 0
  nInst = 0
  ReDim aLine(1023) : ReDim aLine_Doc(1023) : ReDim aInst(1023)
  ReDim aKey(UBound(aIndex) + 1) : ReDim aTemplate(UBound(aIndex) + 1) : ReDim aSheet(UBound(aIndex) + 1)
  For i = 0 To UBound(aIndex)
    aField = Split(aIndex(i), Chr(9))
    If UBound(aField) >= 3 Then
      aKey(nDoc) = CLng(aField(0))
      aTemplate(nDoc) = aField(1)
      aSheet(nDoc) = aField(3)
      For k = 1 To CLng(aField(2))
        Read_Data(sDir & "Data_" & aField(0) & "_" & k & ".tsv", aKey(nDoc))
      Next k
      nDoc = nDoc + 1
    End If
  Next i
  If nDoc = 0 Then Exit Function
  Group_By_Instance()
  oReport = New_From_Template(aTemplate(0))
  Fill_Instance(oReport, 1)
  Extract_Data = True
End Function

Function Folder_Of(sPath As String) As String
  Dim i As Long
  For i = Len(sPath) To 1 Step -1
    If Mid(sPath, i, 1) = "/" Or Mid(sPath, i, 1) = "\" Then
      Folder_Of = Left(sPath, i)
      Exit Function
    End If
  Next i
  Folder_Of = ""
End Function

' The lines of a UTF-8 text file, without a byte-order mark nor empty lines.
Function Read_Lines(sPath As String)
  Dim oAccess As Object, oText As Object, aLines(), n As Long, sLine As String
  oAccess = CreateUnoService("com.sun.star.ucb.SimpleFileAccess")
  oText = CreateUnoService("com.sun.star.io.TextInputStream")
  oText.setInputStream(oAccess.openFileRead(ConvertToURL(sPath)))
  oText.setEncoding("UTF-8")
  n = 0
  aLines = Array()
  Do While Not oText.isEOF()
    sLine = oText.readLine()
    If n = 0 And Len(sLine) > 0 Then
      If Asc(Left(sLine, 1)) = 65279 Then sLine = Mid(sLine, 2)
    End If
    If sLine <> "" Then
      ReDim Preserve aLines(n)
      aLines(n) = sLine
      n = n + 1
    End If
  Loop
  oText.closeInput()
  Read_Lines = aLines
End Function

' Appends the lines of one data file (the arrays grow by doubling).
Sub Read_Data(sPath As String, iKey As Long)
  Dim oAccess As Object, oText As Object, sLine As String, iTab As Long, iInst As Long
  oAccess = CreateUnoService("com.sun.star.ucb.SimpleFileAccess")
  oText = CreateUnoService("com.sun.star.io.TextInputStream")
  oText.setInputStream(oAccess.openFileRead(ConvertToURL(sPath)))
  oText.setEncoding("UTF-8")
  Do While Not oText.isEOF()
    sLine = oText.readLine()
    iTab = InStr(sLine, Chr(9))
    If iTab > 1 Then
      iInst = CLng(Left(sLine, iTab - 1))
      If nLine > UBound(aLine) Then
        ReDim Preserve aLine(2 * nLine) : ReDim Preserve aLine_Doc(2 * nLine) : ReDim Preserve aInst(2 * nLine)
      End If
      aLine(nLine) = sLine
      aLine_Doc(nLine) = iKey
      aInst(nLine) = iInst
      nLine = nLine + 1
      If iInst > nInst Then nInst = iInst
    End If
  Loop
  oText.closeInput()
End Sub

' aOrder(aFirst(n) .. aFirst(n + 1) - 1) are the lines of instance n.
Sub Group_By_Instance()
  Dim aNext() As Long, j As Long, n As Long
  ReDim aFirst(nInst + 1)
  ReDim aNext(nInst + 1)
  For j = 0 To nLine - 1
    aFirst(aInst(j) + 1) = aFirst(aInst(j) + 1) + 1
  Next j
  For n = 1 To nInst + 1
    aFirst(n) = aFirst(n) + aFirst(n - 1)
  Next n
  For n = 0 To nInst
    aNext(n) = aFirst(n)
  Next n
  ReDim aOrder(nLine)
  For j = 0 To nLine - 1
    aOrder(aNext(aInst(j))) = j
    aNext(aInst(j)) = aNext(aInst(j)) + 1
  Next j
End Sub

Function New_From_Template(sPath As String) As Object
  Dim aArgs(2) As New com.sun.star.beans.PropertyValue
  aArgs(0).Name = "Hidden" : aArgs(0).Value = True
  aArgs(1).Name = "AsTemplate" : aArgs(1).Value = True
  aArgs(2).Name = "MacroExecutionMode"
  aArgs(2).Value = com.sun.star.document.MacroExecMode.ALWAYS_EXECUTE_NO_WARN
  New_From_Template = StarDesktop.loadComponentFromURL(ConvertToURL(sPath), "_blank", 0, aArgs())
End Function

' The index of the worksheet of that name (any case), -1 when none.
Function Sheet_Index(oDoc As Object, sName As String) As Long
  Dim aNames, i As Long
  aNames = oDoc.getSheets().getElementNames()
  For i = 0 To UBound(aNames)
    If LCase(aNames(i)) = LCase(sName) Then
      Sheet_Index = i
      Exit Function
    End If
  Next i
  Sheet_Index = -1
End Function

Function Document_Index(iKey As Long) As Long
  Dim i As Long
  For i = 0 To nDoc - 1
    If aKey(i) = iKey Then
      Document_Index = i
      Exit Function
    End If
  Next i
  Document_Index = -1
End Function

' Writes every line of the instance into the workbook.
Sub Fill_Instance(oDoc As Object, n As Long)
  Dim p As Long, aField, iSheet As Long, oSheet As Object, r As Long, c As Long
  If n < 1 Or n > nInst Then Exit Sub
  For p = aFirst(n) To aFirst(n + 1) - 1
    aField = Split(aLine(aOrder(p)), Chr(9))
    If UBound(aField) >= 4 Then
      iSheet = Sheet_Index(oDoc, aField(1))
      r = CLng(aField(2)) - 1
      c = CLng(aField(3)) - 1
      If iSheet >= 0 And r >= 0 And c >= 0 Then
        oSheet = oDoc.getSheets().getByIndex(iSheet)
        If aField(4) = "" And UBound(aField) >= 6 Then
          Place_Sub_Document(oSheet, r, c, CLng(aField(5)), CLng(aField(6)))
        ElseIf aField(4) <> "" Then
          Write_Value(oSheet.getCellByPosition(c, r), Replace(Decode(aField(4)), "<br>", Chr(10)))
        End If
      End If
    End If
  Next p
End Sub

' The sub-document instance is filled in a workbook of its own template; the
' used block of its objects worksheet goes into the cell's place as values.
Sub Place_Sub_Document(oSheet As Object, r As Long, c As Long, m As Long, iKey As Long)
  Dim t As Long, oSub As Object, iSheet As Long, oSub_Sheet As Object, oCursor As Object, aData
  Dim iLast_Row As Long, iLast_Col As Long
  t = Document_Index(iKey)
  If t < 0 Then Exit Sub
  oSub = New_From_Template(aTemplate(t))
  Fill_Instance(oSub, m)
  iSheet = Sheet_Index(oSub, aSheet(t))
  If iSheet >= 0 Then
    oSub_Sheet = oSub.getSheets().getByIndex(iSheet)
    oCursor = oSub_Sheet.createCursor()
    oCursor.gotoEndOfUsedArea(False)
    iLast_Row = oCursor.getRangeAddress().EndRow
    iLast_Col = oCursor.getRangeAddress().EndColumn
    aData = oSub_Sheet.getCellRangeByPosition(0, 0, iLast_Col, iLast_Row).getDataArray()
    oSheet.getCellRangeByPosition(c, r, c + iLast_Col, r + iLast_Row).setDataArray(aData)
  End If
  oSub.close(True)
End Sub

Function Decode(s As String) As String
  Dim i As Long, sOut As String, sNext As String
  If InStr(s, "\") = 0 Then
    Decode = s
    Exit Function
  End If
  i = 1
  Do While i <= Len(s)
    sNext = ""
    If Mid(s, i, 1) = "\" And i < Len(s) Then sNext = Mid(s, i + 1, 1)
    Select Case sNext
      Case "\"
        sOut = sOut & "\"
        i = i + 2
      Case "t"
        sOut = sOut & Chr(9)
        i = i + 2
      Case "r"
        sOut = sOut & Chr(13)
        i = i + 2
      Case "n"
        sOut = sOut & Chr(10)
        i = i + 2
      Case Else
        sOut = sOut & Mid(s, i, 1)
        i = i + 1
    End Select
  Loop
  Decode = sOut
End Function

' A number as the library writes one ("-12", "0.5", "1E-20"), without a
' leading zero that a code would carry.
Function Is_Number(s As String) As Boolean
  Dim i As Long, ch As String, iDigits As Long, bPoint As Boolean, bExponent As Boolean, iStart As Long
  Is_Number = False
  i = 1
  If Left(s, 1) = "-" Then i = 2
  iStart = i
  Do While i <= Len(s)
    ch = Mid(s, i, 1)
    If ch >= "0" And ch <= "9" Then
      If Not bPoint And Not bExponent And iDigits = 1 And Mid(s, iStart, 1) = "0" Then Exit Function
      iDigits = iDigits + 1
    ElseIf ch = "." And Not bPoint And Not bExponent And iDigits > 0 Then
      bPoint = True
      iDigits = 0
    ElseIf (ch = "E" Or ch = "e") And Not bExponent And iDigits > 0 Then
      bExponent = True
      iDigits = 0
      If Mid(s, i + 1, 1) = "-" Or Mid(s, i + 1, 1) = "+" Then i = i + 1
    Else
      Exit Function
    End If
    i = i + 1
  Loop
  Is_Number = iDigits > 0
End Function

' Numbers as numbers; any other text as text, never read as a formula.
Sub Write_Value(oCell As Object, s As String)
  If Is_Number(s) Then
    oCell.setValue(Val(s))
  Else
    oCell.setString(s)
  End If
End Sub
