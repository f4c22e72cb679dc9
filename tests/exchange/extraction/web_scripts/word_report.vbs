<script language="vbscript">
On Error Resume Next
SET OLE_Word = CreateObject("Word.Application")
If Err.Number <> 0 Then 
  window.open "../activation_activex_fr.htm"
End If
OLE_Word.DisplayAlerts = true
OLE_Word.Visible = false
OLE_Word.Documents.Add "http://serveur/KORVAL/cr/Extractions/Fiche Machine.dot",false,emptyparam,emptyparam
OLE_Word.ActiveDocument.Bookmarks.Item("Type").Range.Text = "Machine"
OLE_Word.ActiveDocument.Bookmarks.Item("Objet").Range.Text = "M1"
OLE_Word.ActiveDocument.Bookmarks.Item("Titre").Range.Text = "M1"
OLE_Word.ActiveDocument.Bookmarks.Item("Auteur").Range.Text = ""
OLE_Word.ActiveDocument.Bookmarks.Item("Date").Range.Text = "{DATE}"
OLE_Word.ActiveDocument.Bookmarks.Item("Nom").Range.select
OLE_Word.selection ="Pompe"+ chr(13) +"bleue"
OLE_Word.Selection.Moveright 1,1,false
OLE_Word.ActiveDocument.Bookmarks.Item("Masse").Range.select
OLE_Word.selection ="1E1"
OLE_Word.Selection.Moveright 1,1,false
OLE_Word.ActiveDocument.Bookmarks.Item("Notes").Range.select
OLE_Word.selection = "N1"
OLE_Word.Selection.InsertParagraphAfter
OLE_Word.Selection.MoveRight 1,1,false
OLE_Word.selection = "N2"
OLE_Word.ActiveDocument.Bookmarks.Item("Fiches").Range.select
OLE_Word.Visible = false
OLE_Word.Documents.Add "http://serveur/KORVAL/cr/Extractions/Fiche note.dot",false,emptyparam,emptyparam
OLE_Word.ActiveDocument.Bookmarks.Item("Type").Range.Text = "Note"
OLE_Word.ActiveDocument.Bookmarks.Item("Objet").Range.Text = "N1"
OLE_Word.ActiveDocument.Bookmarks.Item("Titre").Range.Text = "N1"
OLE_Word.ActiveDocument.Bookmarks.Item("Auteur").Range.Text = ""
OLE_Word.ActiveDocument.Bookmarks.Item("Date").Range.Text = "{DATE}"
OLE_Word.ActiveDocument.Bookmarks.Item("Texte").Range.select
OLE_Word.selection ="t1"
OLE_Word.Selection.Moveright 1,1,false
On Error Resume Next
OLE_Word.run "Treat_File"
If Err.Number <> 0 Then
End If
OLE_Word.Selection.WholeStory
OLE_Word.Selection.MoveLeft 1,1,1
OLE_Word.Selection.Copy
OLE_Word.ActiveDocument.close wdDoNotSaveChanges 
OLE_Word.Activate
OLE_Word.Selection.Paste
OLE_Word.Visible = false
OLE_Word.Documents.Add "http://serveur/KORVAL/cr/Extractions/Fiche note.dot",false,emptyparam,emptyparam
OLE_Word.ActiveDocument.Bookmarks.Item("Type").Range.Text = "Note"
OLE_Word.ActiveDocument.Bookmarks.Item("Objet").Range.Text = "N2"
OLE_Word.ActiveDocument.Bookmarks.Item("Titre").Range.Text = "N2"
OLE_Word.ActiveDocument.Bookmarks.Item("Auteur").Range.Text = ""
OLE_Word.ActiveDocument.Bookmarks.Item("Date").Range.Text = "{DATE}"
OLE_Word.ActiveDocument.Bookmarks.Item("Texte").Range.select
OLE_Word.selection ="t2"
OLE_Word.Selection.Moveright 1,1,false
On Error Resume Next
OLE_Word.run "Treat_File"
If Err.Number <> 0 Then
End If
OLE_Word.Selection.WholeStory
OLE_Word.Selection.MoveLeft 1,1,1
OLE_Word.Selection.Copy
OLE_Word.ActiveDocument.close wdDoNotSaveChanges 
OLE_Word.Activate
OLE_Word.Selection.Paste
OLE_Word.ActiveDocument.Bookmarks.Item("Classeur").Range.select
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
OLE_Word.Selection.Paste
OLE_Word.Selection.MoveLeft 1,1,false
OLE_Word.selection.Delete 1,1
OLE_Word.ActiveDocument.Bookmarks.Item("Tableau").Range.select
SET OLE_Tableau = OLE_Word.ActiveDocument.Tables.Add(OLE_Word.Selection.Range,3,4)
OLE_Tableau.Borders.item(1).LineStyle = wdLineStyleNone
OLE_Tableau.Borders.item(2).LineStyle = wdLineStyleNone
OLE_Tableau.Borders.item(3).LineStyle = wdLineStyleNone
OLE_Tableau.Borders.item(4).LineStyle = wdLineStyleNone
OLE_Tableau.Borders.item(5).LineStyle = wdLineStyleSingle
OLE_Tableau.Borders.item(5).LineWidth = wdLineWidth150pt
OLE_Tableau.Borders.item(5).Color = wdColorAutomatic
OLE_Tableau.Borders.Item(5).Visible = True
OLE_Tableau.Borders.item(6).LineStyle = wdLineStyleSingle
OLE_Tableau.Borders.item(6).LineWidth = wdLineWidth050pt
OLE_Tableau.Borders.item(6).Color = wdColorAutomatic
OLE_Tableau.Borders.Item(6).Visible = True
OLE_Word.Selection.TypeText "Valeur"
OLE_Word.Selection.MoveRight 1
OLE_Word.Selection.TypeText "1.1"
OLE_Word.Selection.MoveRight 1
OLE_Word.Selection.TypeText "1.2"
OLE_Word.Selection.ParagraphFormat.Alignment = wdAlignParagraphCenter
OLE_Word.Selection.MoveRight 1
OLE_Word.Selection.TypeText "1.3"
OLE_Word.Selection.ParagraphFormat.Alignment = wdAlignParagraphCenter
OLE_Word.Selection.MoveRight 1
OLE_Word.Selection.TypeText "Valeur"
OLE_Word.Selection.MoveRight 1
OLE_Word.Selection.TypeText "2.1"
OLE_Word.Selection.MoveRight 1
OLE_Word.Selection.TypeText "2.2"
OLE_Word.Selection.ParagraphFormat.Alignment = wdAlignParagraphCenter
OLE_Word.Selection.MoveRight 1
OLE_Word.Selection.TypeText "2.3"
OLE_Word.Selection.ParagraphFormat.Alignment = wdAlignParagraphCenter
OLE_Word.Selection.MoveRight 1
OLE_Word.Selection.TypeText "Valeur"
OLE_Word.Selection.MoveRight 1
OLE_Word.Selection.TypeText "3.1"
OLE_Word.Selection.MoveRight 1
OLE_Word.Selection.TypeText "3.2"
OLE_Word.Selection.ParagraphFormat.Alignment = wdAlignParagraphCenter
OLE_Word.Selection.MoveRight 1
OLE_Word.Selection.TypeText "3.3"
OLE_Word.Selection.ParagraphFormat.Alignment = wdAlignParagraphCenter
OLE_Word.Selection.MoveDown unit=1, count=1
OLE_Word.ActiveDocument.Bookmarks.Item("Courriel").Range.select
OLE_Word.Selection = " pompe@exemple.fr"
OLE_Word.Selection.moveright 1,1,false
OLE_Word.ActiveDocument.Bookmarks.Item("Site").Range.select
OLE_Word.Selection = " http://exemple.fr/?a=1"+Chr(38)+"b=2"
OLE_Word.Selection.moveright 1,1,false
OLE_Word.ActiveDocument.Bookmarks.Item("Notice").Range.select
OLE_Word.selection.InsertFile "http://serveur/KORVAL/temp/t13_{RANDOM}.txt"
OLE_Word.ActiveDocument.Bookmarks.Item("Fichiers").Range.select
OLE_Word.selection ="notice.pdf"
OLE_Word.Selection.Moveright 1,1,false
OLE_Word.ActiveDocument.Bookmarks.Item("Textes").Range.select
OLE_Word.selection ="t1"+ chr(13) +"t2"
OLE_Word.Selection.Moveright 1,1,false
On Error Resume Next
OLE_Word.run "Treat_File"
If Err.Number <> 0 Then
End If

Dim aStory 
Dim aField 
For Each aStory In OLE_Word.ActiveDocument.StoryRanges 
    For Each aField In aStory.Fields 
       aField.Update 
    Next 
Next 
On Error Resume Next
  OLE_Word.ActiveWindow.ActivePane.View.Type = wdPrintView 
  OLE_Word.ActiveWindow.View.Type = wdPrintView 
If Err.Number <> 0 Then
End If
OLE_Word.DisplayAlerts = true
OLE_Word.visible = true
SET OLE_Word = Nothing
</script>