SET OLE_Excel = CreateObject("Excel.Application")
OLE_Excel.visible = false
OLE_Excel.DisplayAlerts = true
OLE_Excel.Workbooks.Add("http://serveur/KORVAL/cr/Extractions/Notes.xlt")
OLE_Excel.ActiveWorkbook.Worksheets("Infos").Cells(1,2) =""
OLE_Excel.ActiveWorkbook.Worksheets("Infos").Cells(2,2) ="{DATE}"
OLE_Excel.ActiveWorkbook.Worksheets("Data").Cells(1,1) ="'Note"
OLE_Excel.ActiveWorkBook.Worksheets("Data").Select
OLE_Excel.Cells(2,1).Value ="'N1"
OLE_Excel.cells(2,2).Value ="'t1"
OLE_Excel.Cells(3,1).Value ="'N2"
OLE_Excel.cells(3,2).Value ="'t2"
Ligne_Sous_Document = 1
Colonne_Sous_Document = 1
i =3
j =2
With OLE_Excel.ActiveSheet
Ligne_Sous_Document = 0 
Colonne_Sous_Document = 0 
while (i > 0) and (j > 0) 
l = i
if Colonne_Sous_Document = 0 then
while l > 0 
if .cells(l,j).value <>"" then
l = 0
Colonne_Sous_Document = j
end if
l = l -1
Wend
end if
l = j
if Ligne_Sous_Document = 0 then 
while l > 0 
if .cells(i,l).value <> "" then
l = 0
Ligne_Sous_Document = i
end if
l = l -1
Wend 
end if
if (Ligne_Sous_Document = 0) then
i = i -1
end if
if (Colonne_Sous_Document = 0) then
j = j -1
end if
if (Ligne_Sous_Document > 0) and (Colonne_Sous_Document > 0) then
i = 0
j = 0
end if
Wend 
OLE_Excel.Range(.cells(1,1),.cells(Ligne_Sous_Document,Colonne_Sous_Document)).Select
End With
On Error Resume Next
OLE_Excel.run OLE_Excel.WorkBooks(1).name+"!Treat_File",Ligne_Sous_Document,Colonne_Sous_Document
If Err.Number <> 0 Then
End If
OLE_Excel.Selection.Copy
OLE_Excel.Workbooks(1).close wdDoNotSaveChanges
OLE_Excel.Quit wdDoNotSaveChanges 
SET OLE_Excel = Nothing
