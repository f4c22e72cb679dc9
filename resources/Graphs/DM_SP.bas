' The big scatter pictures of one pair: "data.tsv" holds both identifiers,
' both names, both type codes, then one line per object with both values;
' "first-second_big.png" shows the second against the first and
' "second-first_big.png" the first against the second.
Function Create_Graphs(sData, sFolder)
  Dim aLines(), aIDs(), aNames(), aFields(), oSheet As Object, r As Long, n As Long, iWay As Integer
  Dim iX As Integer, iY As Integer
  aLines = Read_Lines(sData)
  aIDs = Split(aLines(0), Chr(9))
  aNames = Split(aLines(1), Chr(9))
  oSheet = Work_Sheet()
  For iWay = 0 To 1
    iX = iWay : iY = 1 - iWay
    Clear_Sheet(oSheet)
    oSheet.getCellByPosition(0, 0).setString(aNames(iX))
    oSheet.getCellByPosition(1, 0).setString(aNames(iY))
    n = 0
    For r = 3 To UBound(aLines)
      aFields = Split(aLines(r), Chr(9))
      If UBound(aFields) >= 1 Then
        n = n + 1
        oSheet.getCellByPosition(0, n).setValue(To_Number(aFields(iX)))
        oSheet.getCellByPosition(1, n).setValue(To_Number(aFields(iY)))
      End If
    Next r
    Export_Chart(oSheet, IIf(n > 0, n, 1), True, aNames(iY) & " / " & aNames(iX), aNames(iX), aNames(iY), _
                 Folder_Of(sFolder) & aIDs(iX) & "-" & aIDs(iY) & "_big.png", 1000, 700)
  Next iWay
  Create_Graphs = n
End Function
