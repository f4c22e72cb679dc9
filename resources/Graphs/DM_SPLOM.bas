' The small scatter pictures of every pair: "data.tsv" holds the attribute
' identifiers, then one line per object with one field per attribute (empty
' when unknown). For each ordered pair (a, b) of different attributes,
' "a-b.png" shows b against a over the objects that know both.
Function Create_Graphs(sData, sFolder)
  Dim aLines(), aHeader(), aRows(), nRows As Long, a As Long, b As Long, r As Long, n As Long
  Dim oSheet As Object, aFields(), sDir As String
  sDir = Folder_Of(sFolder)
  aLines = Read_Lines(sData)
  aHeader = Split(aLines(0), Chr(9))
  nRows = UBound(aLines)
  oSheet = Work_Sheet()
  For a = 0 To UBound(aHeader)
    For b = 0 To UBound(aHeader)
      If a <> b Then
        Clear_Sheet(oSheet)
        oSheet.getCellByPosition(0, 0).setString(aHeader(a))
        oSheet.getCellByPosition(1, 0).setString(aHeader(b))
        n = 0
        For r = 1 To nRows
          aFields = Split(aLines(r), Chr(9))
          If UBound(aFields) >= a And UBound(aFields) >= b Then
            If aFields(a) <> "" And aFields(b) <> "" Then
              n = n + 1
              oSheet.getCellByPosition(0, n).setValue(To_Number(aFields(a)))
              oSheet.getCellByPosition(1, n).setValue(To_Number(aFields(b)))
            End If
          End If
        Next r
        Export_Chart(oSheet, IIf(n > 0, n, 1), True, "", aHeader(a), aHeader(b), _
                     sDir & aHeader(a) & "-" & aHeader(b) & ".png", 300, 300)
      End If
    Next b
  Next a
  Create_Graphs = UBound(aHeader) + 1
End Function
