' The histogram of one attribute: "data.tsv" holds its identifier, its name,
' then one line per class with the class's lower bound and its count;
' "<identifier>.png" shows the counts as bars.
Function Create_Graphs(sData, sFolder)
  Dim aLines(), aFields(), oSheet As Object, r As Long
  aLines = Read_Lines(sData)
  oSheet = Work_Sheet()
  Clear_Sheet(oSheet)
  oSheet.getCellByPosition(0, 0).setString("")
  oSheet.getCellByPosition(1, 0).setString(aLines(1))
  For r = 2 To UBound(aLines)
    aFields = Split(aLines(r), Chr(9))
    If UBound(aFields) >= 1 Then
      oSheet.getCellByPosition(0, r - 1).setString(aFields(0))
      oSheet.getCellByPosition(1, r - 1).setValue(To_Number(aFields(1)))
    End If
  Next r
  Export_Chart(oSheet, UBound(aLines) - 1, False, aLines(1), aLines(1), "", _
               Folder_Of(sFolder) & aLines(0) & ".png", 600, 400)
  Create_Graphs = UBound(aLines) - 1
End Function
