' Shared by the three graph templates: reading the library's "data.tsv"
' (UTF-8, fields separated by TAB), scatter and bar charts on a work sheet,
' each chart exported alone as a PNG picture.

' The lines of a UTF-8 text file, without the byte-order mark nor empty lines at its end.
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
    ReDim Preserve aLines(n)
    aLines(n) = sLine
    n = n + 1
  Loop
  oText.closeInput()
  ' The line break that ends the last line opens no line of its own.
  Do While n > 1
    If aLines(n - 1) <> "" Then Exit Do
    n = n - 1
    ReDim Preserve aLines(n - 1)
  Loop
  Read_Lines = aLines
End Function

' A number written with "." or "," as decimal mark.
Function To_Number(s As String) As Double
  To_Number = Val(Replace(s, ",", "."))
End Function

Function Work_Sheet() As Object
  Dim oSheets As Object
  oSheets = ThisComponent.getSheets()
  If Not oSheets.hasByName("Graph_Data") Then oSheets.insertNewByName("Graph_Data", oSheets.getCount())
  Work_Sheet = oSheets.getByName("Graph_Data")
End Function

Sub Clear_Sheet(oSheet As Object)
  Dim oCharts As Object, aNames(), i As Long
  oCharts = oSheet.getCharts()
  aNames = oCharts.getElementNames()
  For i = 0 To UBound(aNames)
    oCharts.removeByName(aNames(i))
  Next i
  oSheet.getCellRangeByName("A1:D100000").clearContents(1023)
End Sub

' A chart of the rows 0..iLast of columns A and B (first row: titles): a
' scatter of B against A, or bars of the counts in B by the labels in A;
' exported as sPath, then removed.
Sub Export_Chart(oSheet As Object, iLast As Long, bScatter As Boolean, sTitle As String, sX As String, sY As String, _
                 sPath As String, iWidth As Long, iHeight As Long)
  Dim oCharts As Object, oChart As Object, oRect As New com.sun.star.awt.Rectangle
  Dim aRange(0) As New com.sun.star.table.CellRangeAddress
  oCharts = oSheet.getCharts()
  oRect.X = 500 : oRect.Y = 500 : oRect.Width = 16000 : oRect.Height = 10000
  aRange(0).Sheet = oSheet.getRangeAddress().Sheet
  aRange(0).StartColumn = 0 : aRange(0).StartRow = 0 : aRange(0).EndColumn = 1 : aRange(0).EndRow = iLast
  oCharts.addNewByName("Graph", oRect, aRange(), True, Not bScatter)
  oChart = oCharts.getByName("Graph").getEmbeddedObject()
  If bScatter Then
    oChart.setDiagram(oChart.createInstance("com.sun.star.chart.XYDiagram"))
    oChart.getDiagram().Lines = False
  End If
  oChart.HasMainTitle = True
  oChart.getTitle().String = sTitle
  oChart.HasLegend = False
  oChart.getDiagram().HasXAxisTitle = True
  oChart.getDiagram().XAxisTitle.String = sX
  oChart.getDiagram().HasYAxisTitle = True
  oChart.getDiagram().YAxisTitle.String = sY
  Dim oPage As Object, oShape As Object, i As Long
  oPage = oSheet.getDrawPage()
  For i = 0 To oPage.getCount() - 1
    oShape = oPage.getByIndex(i)
    If oShape.supportsService("com.sun.star.drawing.OLE2Shape") Then
      If oShape.PersistName = "Graph" Then Export_Png(oShape, sPath, iWidth, iHeight)
    End If
  Next i
  oCharts.removeByName("Graph")
End Sub

Sub Export_Png(oSource As Object, sPath As String, iWidth As Long, iHeight As Long)
  Dim aData(1) As New com.sun.star.beans.PropertyValue, aArgs(2) As New com.sun.star.beans.PropertyValue
  Dim oFilter As Object
  aData(0).Name = "PixelWidth" : aData(0).Value = iWidth
  aData(1).Name = "PixelHeight" : aData(1).Value = iHeight
  aArgs(0).Name = "URL" : aArgs(0).Value = ConvertToURL(sPath)
  aArgs(1).Name = "MediaType" : aArgs(1).Value = "image/png"
  aArgs(2).Name = "FilterData" : aArgs(2).Value = aData()
  oFilter = CreateUnoService("com.sun.star.drawing.GraphicExportFilter")
  oFilter.setSourceDocument(oSource)
  oFilter.filter(aArgs())
End Sub

' The folder with its trailing separator.
Function Folder_Of(sFolder As String) As String
  If Right(sFolder, 1) = "/" Or Right(sFolder, 1) = "\" Then Folder_Of = sFolder Else Folder_Of = sFolder & "/"
End Function
