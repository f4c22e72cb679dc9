<script language="vbscript">
SET OLE_Excel = CreateObject("Excel.Application")
OLE_Excel.visible = false
OLE_Excel.DisplayAlerts = true
OLE_Excel.Workbooks.Add("http://serveur/KORVAL/cr/Extractions/Machines.xlt")
OLE_Excel.ActiveWorkbook.Worksheets("Infos").Cells(1,2) =""
OLE_Excel.ActiveWorkbook.Worksheets("Infos").Cells(2,2) ="{DATE}"
OLE_Excel.ActiveWorkbook.Worksheets("Data").Cells(1,1) ="'Machine"
OLE_Excel.ActiveWorkBook.Worksheets("Data").Select
OLE_Excel.Cells(2,1).Value ="'M1"
OLE_Excel.cells(2,2).Value ="'Pompe"+Chr(10)+"bleue"
OLE_Excel.cells(2,3).Value ="12.5"
OLE_Excel.cells(2,4).Value ="'N1|N2"
OLE_Excel.cells(2,5).Value ="'a.png"
OLE_Excel.cells(2,5).Value ="'a.png|b.jpg"
OLE_Excel.cells(2,5).Value ="'a.png|b.jpg"
OLE_Excel.cells(2,6).Value ="'t1|t2"
OLE_Excel.cells(2,7).Value ="'N1|N2"
OLE_Excel.Cells(3,1).Value ="'M2"
OLE_Excel.cells(3,2).Value ="'Vanne"
OLE_Excel.Cells(4,1).Value ="'F"
OLE_Excel.Cells(4,1).Font.Bold = true
Ligne_Sous_Document = 1
Colonne_Sous_Document = 1
OLE_Excel.visible = true
SET OLE_Excel = Nothing
If Err.Number <> 0 Then	
window.open "../activation_activex_fr.htm"
End If
</script>