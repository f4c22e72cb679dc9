' The exportation's configuration workbook. "Initialize" is given the output
' folder and the labels of the run; "Treat_Data_File" reads the run's
' separated-values file into a new workbook, which it returns for the library
' to save. Every cell is written as a value, never typed in: a text that
' looks like a formula ("=1+1") stays a text.
' ReDim only ever inside a block If: in a one-line If it left the array's
' elements unwritable (the suite's Basic, 7.4).
Option Explicit

' The labels are those of the kinds the file's header names; this workbook
' writes every cell as the file holds it and needs none of them.
Sub Initialize(sFolder, sDate, sDate_Time, sInterval, sInterval_Mean, sTable, sLink, sText, sDate_Format, sDate_Time_Format, sMin, sMax, sMean)
End Sub

Function Treat_Data_File(sConfig_Folder, sData_File)
  Dim aLines, aRows(), sSeparator As String, iColumns As Long, i As Long, j As Long, aRow, aCells
  Dim oDocument As Object, oSheet As Object
  aLines = Read_Lines(sData_File)
  sSeparator = Separator_Of(aLines)
  aRows = Rows_Of(aLines, sSeparator)
  For i = 0 To UBound(aRows)
    If UBound(aRows(i)) + 1 > iColumns Then iColumns = UBound(aRows(i)) + 1
  Next i
  oDocument = New_Workbook()
  oSheet = oDocument.getSheets().getByIndex(0)
  oSheet.setName("Exportation")
  If UBound(aRows) >= 0 And iColumns > 0 Then
    ' A rectangle of values: short rows are padded with empty texts.
    For i = 0 To UBound(aRows)
      aRow = aRows(i)
      ReDim aCells(iColumns - 1)
      For j = 0 To iColumns - 1
        If j <= UBound(aRow) Then
          aCells(j) = Cell_Value(aRow(j))
        Else
          aCells(j) = ""
        End If
      Next j
      aRows(i) = aCells
    Next i
    oSheet.getCellRangeByPosition(0, 0, iColumns - 1, UBound(aRows)).setDataArray(aRows)
  End If
  Treat_Data_File = oDocument
End Function

' A new workbook, hidden as every document of a headless suite must be.
Function New_Workbook() As Object
  Dim aArgs(0) As New com.sun.star.beans.PropertyValue
  aArgs(0).Name = "Hidden" : aArgs(0).Value = True
  New_Workbook = StarDesktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, aArgs())
End Function

' The file's lines (UTF-8, a leading byte-order mark dropped).
Function Read_Lines(sPath)
  Dim oAccess As Object, oInput As Object, oStream As Object, sLine As String
  Dim aRead() As String
  Dim n As Long
  oAccess = CreateUnoService("com.sun.star.ucb.SimpleFileAccess")
  oStream = oAccess.openFileRead(ConvertToURL(sPath))
  oInput = CreateUnoService("com.sun.star.io.TextInputStream")
  oInput.setInputStream(oStream)
  oInput.setEncoding("UTF-8")
  ReDim aRead(15) As String
  Do While Not oInput.isEOF()
    sLine = oInput.readLine()
    If n = 0 And Len(sLine) > 0 Then
      If Asc(Left(sLine, 1)) = 65279 Then sLine = Mid(sLine, 2)
    End If
    If n > UBound(aRead) Then
      ReDim Preserve aRead(2 * n) As String
    End If
    aRead(n) = "" & sLine
    n = n + 1
  Loop
  oInput.closeInput()
  If n = 0 Then
    Read_Lines = Array()
  Else
    ReDim Preserve aRead(n - 1) As String
    Read_Lines = aRead
  End If
End Function

' The column separator: the character after "Date :" in a file with a header,
' else the most frequent of tab, ";", "," and "|" in the first line.
Function Separator_Of(aLines) As String
  Dim aCandidates, i As Integer, iBest As Long, iCount As Long
  Separator_Of = ";"
  If UBound(aLines) < 0 Then Exit Function
  If Left(aLines(0), 6) = "Date :" And Len(aLines(0)) > 6 Then
    Separator_Of = Mid(aLines(0), 7, 1)
    Exit Function
  End If
  aCandidates = Array(Chr(9), ";", ",", "|")
  For i = 0 To UBound(aCandidates)
    iCount = UBound(Split(aLines(0), aCandidates(i)))
    If iCount > iBest Then
      iBest = iCount
      Separator_Of = aCandidates(i)
    End If
  Next i
End Function

' The rows of cells. A quoted cell may hold the separator, doubled quotes and
' line breaks: lines are joined while a quote is open.
Function Rows_Of(aLines, sSeparator As String)
  Dim aRows(), n As Long, i As Long, sLine As String
  If UBound(aLines) < 0 Then
    Rows_Of = Array()
    Exit Function
  End If
  ReDim aRows(UBound(aLines))
  i = 0
  Do While i <= UBound(aLines)
    sLine = aLines(i)
    If InStr(sLine, """") = 0 Then
      aRows(n) = Split(sLine, sSeparator)
      If UBound(aRows(n)) < 0 Then
        aRows(n) = Array("")
      End If
    Else
      Do While Quotes_Open(sLine) And i < UBound(aLines)
        i = i + 1
        sLine = sLine & Chr(13) & Chr(10) & aLines(i)
      Loop
      aRows(n) = Quoted_Cells(sLine, sSeparator)
    End If
    n = n + 1
    i = i + 1
  Loop
  ReDim Preserve aRows(n - 1)
  Rows_Of = aRows
End Function

Function Quotes_Open(sLine As String) As Boolean
  Quotes_Open = (UBound(Split(sLine, """")) Mod 2) = 1
End Function

Function Quoted_Cells(sLine As String, sSeparator As String)
  Dim aCells(), n As Long, i As Long, c As String, sCell As String, bQuoted As Boolean
  ReDim aCells(Len(sLine))
  i = 1
  Do While i <= Len(sLine)
    c = Mid(sLine, i, 1)
    If bQuoted Then
      If c = """" Then
        If Mid(sLine, i + 1, 1) = """" Then
          sCell = sCell & """"
          i = i + 1
        Else
          bQuoted = False
        End If
      Else
        sCell = sCell & c
      End If
    ElseIf c = """" Then
      bQuoted = True
    ElseIf c = sSeparator Then
      aCells(n) = sCell
      n = n + 1
      sCell = ""
    Else
      sCell = sCell & c
    End If
    i = i + 1
  Loop
  aCells(n) = sCell
  ReDim Preserve aCells(n)
  Quoted_Cells = aCells
End Function

' A number written as the library writes numbers ("-12.5", "3E-2") becomes a
' number; any other text, a leading zero kept ("007") or not, stays a text.
Function Cell_Value(sCell)
  If Is_Number(sCell) Then Cell_Value = Val(sCell) Else Cell_Value = CStr(sCell)
End Function

Function Is_Number(sCell) As Boolean
  Dim i As Long, c As String, iDigits As Long, bPoint As Boolean, bExponent As Boolean, iStart As Long
  Is_Number = False
  If Len(sCell) = 0 Or Len(sCell) > 24 Then Exit Function
  iStart = 1
  If Left(sCell, 1) = "-" Then iStart = 2
  If Mid(sCell, iStart, 1) = "0" And Len(sCell) > iStart Then
    If Mid(sCell, iStart + 1, 1) <> "." Then Exit Function
  End If
  For i = iStart To Len(sCell)
    c = Mid(sCell, i, 1)
    If c >= "0" And c <= "9" Then
      iDigits = iDigits + 1
    ElseIf c = "." And Not bPoint And Not bExponent And iDigits > 0 Then
      bPoint = True
    ElseIf (c = "E" Or c = "e") And Not bExponent And iDigits > 0 And i < Len(sCell) Then
      bExponent = True
      If Mid(sCell, i + 1, 1) = "-" Or Mid(sCell, i + 1, 1) = "+" Then i = i + 1
      If i = Len(sCell) Then Exit Function
    Else
      Exit Function
    End If
  Next i
  If Right(sCell, 1) = "." Then Exit Function
  Is_Number = iDigits > 0
End Function
