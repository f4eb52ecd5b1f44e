' riDadude's eleven looks in each state, at 75 x 23 and 120 x 40 pixels.
' Normal, pressed (a check box with Value True) and disabled show as loaded; hot and
' focused need the mouse and the focus: examples/looks.script puts them there, one button
' at a time, and shows each as it was drawn (see examples/README.md).
Begin VB.Form Looks
   Caption = "riDadude looks"
   ClientWidth = 15240
   ClientHeight = 7950
   Begin VB.Label lblSmall
      Extender.Left = 60
      Extender.Top = 60
      Extender.Width = 5700
      Extender.Height = 240
      Caption = "75 x 23 pixels"
      BeginProperty Font
         Name = "MS Sans Serif"
         Size = 8.25
         Weight = 700
      EndProperty
   End
   Begin VB.Label lblSmallNormal
      Extender.Left = 60
      Extender.Top = 330
      Extender.Width = 1125
      Extender.Height = 240
      Caption = "Normal"
   End
   Begin VB.Label lblSmallHot
      Extender.Left = 1230
      Extender.Top = 330
      Extender.Width = 1125
      Extender.Height = 240
      Caption = "Hot"
   End
   Begin VB.Label lblSmallPressed
      Extender.Left = 2400
      Extender.Top = 330
      Extender.Width = 1125
      Extender.Height = 240
      Caption = "Pressed"
   End
   Begin VB.Label lblSmallDisabled
      Extender.Left = 3570
      Extender.Top = 330
      Extender.Width = 1125
      Extender.Height = 240
      Caption = "Disabled"
   End
   Begin VB.Label lblSmallFocused
      Extender.Left = 4740
      Extender.Top = 330
      Extender.Width = 1125
      Extender.Height = 240
      Caption = "Focused"
   End
   Begin VB.Label lblLarge
      Extender.Left = 6000
      Extender.Top = 60
      Extender.Width = 5700
      Extender.Height = 240
      Caption = "120 x 40 pixels"
      BeginProperty Font
         Name = "MS Sans Serif"
         Size = 8.25
         Weight = 700
      EndProperty
   End
   Begin VB.Label lblLargeNormal
      Extender.Left = 6000
      Extender.Top = 330
      Extender.Width = 1800
      Extender.Height = 240
      Caption = "Normal"
   End
   Begin VB.Label lblLargeHot
      Extender.Left = 7845
      Extender.Top = 330
      Extender.Width = 1800
      Extender.Height = 240
      Caption = "Hot"
   End
   Begin VB.Label lblLargePressed
      Extender.Left = 9690
      Extender.Top = 330
      Extender.Width = 1800
      Extender.Height = 240
      Caption = "Pressed"
   End
   Begin VB.Label lblLargeDisabled
      Extender.Left = 11535
      Extender.Top = 330
      Extender.Width = 1800
      Extender.Height = 240
      Caption = "Disabled"
   End
   Begin VB.Label lblLargeFocused
      Extender.Left = 13380
      Extender.Top = 330
      Extender.Width = 1800
      Extender.Height = 240
      Caption = "Focused"
   End
   Begin Vellacord.riDadude Normal0Small
      Extender.Left = 60
      Extender.Top = 750
      Extender.Width = 1125
      Extender.Height = 345
      Style = 0
      iNonThemeStyle = 0
      Caption = "Normal"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Hot0Small
      Extender.Left = 1230
      Extender.Top = 750
      Extender.Width = 1125
      Extender.Height = 345
      Style = 0
      iNonThemeStyle = 0
      Caption = "Normal"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Pressed0Small
      Extender.Left = 2400
      Extender.Top = 750
      Extender.Width = 1125
      Extender.Height = 345
      Style = 0
      iNonThemeStyle = 0
      Caption = "Normal"
      ShowFocus = True
      ButtonType = 1
      Value = True
   End
   Begin Vellacord.riDadude Disabled0Small
      Extender.Left = 3570
      Extender.Top = 750
      Extender.Width = 1125
      Extender.Height = 345
      Style = 0
      iNonThemeStyle = 0
      Caption = "Normal"
      ShowFocus = True
      Enabled = False
   End
   Begin Vellacord.riDadude Focused0Small
      Extender.Left = 4740
      Extender.Top = 750
      Extender.Width = 1125
      Extender.Height = 345
      Style = 0
      iNonThemeStyle = 0
      Caption = "Normal"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Normal0Large
      Extender.Left = 6000
      Extender.Top = 630
      Extender.Width = 1800
      Extender.Height = 600
      Style = 0
      iNonThemeStyle = 0
      Caption = "Normal"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Hot0Large
      Extender.Left = 7845
      Extender.Top = 630
      Extender.Width = 1800
      Extender.Height = 600
      Style = 0
      iNonThemeStyle = 0
      Caption = "Normal"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Pressed0Large
      Extender.Left = 9690
      Extender.Top = 630
      Extender.Width = 1800
      Extender.Height = 600
      Style = 0
      iNonThemeStyle = 0
      Caption = "Normal"
      ShowFocus = True
      ButtonType = 1
      Value = True
   End
   Begin Vellacord.riDadude Disabled0Large
      Extender.Left = 11535
      Extender.Top = 630
      Extender.Width = 1800
      Extender.Height = 600
      Style = 0
      iNonThemeStyle = 0
      Caption = "Normal"
      ShowFocus = True
      Enabled = False
   End
   Begin Vellacord.riDadude Focused0Large
      Extender.Left = 13380
      Extender.Top = 630
      Extender.Width = 1800
      Extender.Height = 600
      Style = 0
      iNonThemeStyle = 0
      Caption = "Normal"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Normal1Small
      Extender.Left = 60
      Extender.Top = 1410
      Extender.Width = 1125
      Extender.Height = 345
      Style = 1
      iNonThemeStyle = 1
      Caption = "Soft"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Hot1Small
      Extender.Left = 1230
      Extender.Top = 1410
      Extender.Width = 1125
      Extender.Height = 345
      Style = 1
      iNonThemeStyle = 1
      Caption = "Soft"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Pressed1Small
      Extender.Left = 2400
      Extender.Top = 1410
      Extender.Width = 1125
      Extender.Height = 345
      Style = 1
      iNonThemeStyle = 1
      Caption = "Soft"
      ShowFocus = True
      ButtonType = 1
      Value = True
   End
   Begin Vellacord.riDadude Disabled1Small
      Extender.Left = 3570
      Extender.Top = 1410
      Extender.Width = 1125
      Extender.Height = 345
      Style = 1
      iNonThemeStyle = 1
      Caption = "Soft"
      ShowFocus = True
      Enabled = False
   End
   Begin Vellacord.riDadude Focused1Small
      Extender.Left = 4740
      Extender.Top = 1410
      Extender.Width = 1125
      Extender.Height = 345
      Style = 1
      iNonThemeStyle = 1
      Caption = "Soft"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Normal1Large
      Extender.Left = 6000
      Extender.Top = 1290
      Extender.Width = 1800
      Extender.Height = 600
      Style = 1
      iNonThemeStyle = 1
      Caption = "Soft"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Hot1Large
      Extender.Left = 7845
      Extender.Top = 1290
      Extender.Width = 1800
      Extender.Height = 600
      Style = 1
      iNonThemeStyle = 1
      Caption = "Soft"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Pressed1Large
      Extender.Left = 9690
      Extender.Top = 1290
      Extender.Width = 1800
      Extender.Height = 600
      Style = 1
      iNonThemeStyle = 1
      Caption = "Soft"
      ShowFocus = True
      ButtonType = 1
      Value = True
   End
   Begin Vellacord.riDadude Disabled1Large
      Extender.Left = 11535
      Extender.Top = 1290
      Extender.Width = 1800
      Extender.Height = 600
      Style = 1
      iNonThemeStyle = 1
      Caption = "Soft"
      ShowFocus = True
      Enabled = False
   End
   Begin Vellacord.riDadude Focused1Large
      Extender.Left = 13380
      Extender.Top = 1290
      Extender.Width = 1800
      Extender.Height = 600
      Style = 1
      iNonThemeStyle = 1
      Caption = "Soft"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Normal2Small
      Extender.Left = 60
      Extender.Top = 2070
      Extender.Width = 1125
      Extender.Height = 345
      Style = 2
      iNonThemeStyle = 2
      Caption = "Flat"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Hot2Small
      Extender.Left = 1230
      Extender.Top = 2070
      Extender.Width = 1125
      Extender.Height = 345
      Style = 2
      iNonThemeStyle = 2
      Caption = "Flat"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Pressed2Small
      Extender.Left = 2400
      Extender.Top = 2070
      Extender.Width = 1125
      Extender.Height = 345
      Style = 2
      iNonThemeStyle = 2
      Caption = "Flat"
      ShowFocus = True
      ButtonType = 1
      Value = True
   End
   Begin Vellacord.riDadude Disabled2Small
      Extender.Left = 3570
      Extender.Top = 2070
      Extender.Width = 1125
      Extender.Height = 345
      Style = 2
      iNonThemeStyle = 2
      Caption = "Flat"
      ShowFocus = True
      Enabled = False
   End
   Begin Vellacord.riDadude Focused2Small
      Extender.Left = 4740
      Extender.Top = 2070
      Extender.Width = 1125
      Extender.Height = 345
      Style = 2
      iNonThemeStyle = 2
      Caption = "Flat"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Normal2Large
      Extender.Left = 6000
      Extender.Top = 1950
      Extender.Width = 1800
      Extender.Height = 600
      Style = 2
      iNonThemeStyle = 2
      Caption = "Flat"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Hot2Large
      Extender.Left = 7845
      Extender.Top = 1950
      Extender.Width = 1800
      Extender.Height = 600
      Style = 2
      iNonThemeStyle = 2
      Caption = "Flat"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Pressed2Large
      Extender.Left = 9690
      Extender.Top = 1950
      Extender.Width = 1800
      Extender.Height = 600
      Style = 2
      iNonThemeStyle = 2
      Caption = "Flat"
      ShowFocus = True
      ButtonType = 1
      Value = True
   End
   Begin Vellacord.riDadude Disabled2Large
      Extender.Left = 11535
      Extender.Top = 1950
      Extender.Width = 1800
      Extender.Height = 600
      Style = 2
      iNonThemeStyle = 2
      Caption = "Flat"
      ShowFocus = True
      Enabled = False
   End
   Begin Vellacord.riDadude Focused2Large
      Extender.Left = 13380
      Extender.Top = 1950
      Extender.Width = 1800
      Extender.Height = 600
      Style = 2
      iNonThemeStyle = 2
      Caption = "Flat"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Normal3Small
      Extender.Left = 60
      Extender.Top = 2730
      Extender.Width = 1125
      Extender.Height = 345
      Style = 3
      iNonThemeStyle = 3
      Caption = "Java"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Hot3Small
      Extender.Left = 1230
      Extender.Top = 2730
      Extender.Width = 1125
      Extender.Height = 345
      Style = 3
      iNonThemeStyle = 3
      Caption = "Java"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Pressed3Small
      Extender.Left = 2400
      Extender.Top = 2730
      Extender.Width = 1125
      Extender.Height = 345
      Style = 3
      iNonThemeStyle = 3
      Caption = "Java"
      ShowFocus = True
      ButtonType = 1
      Value = True
   End
   Begin Vellacord.riDadude Disabled3Small
      Extender.Left = 3570
      Extender.Top = 2730
      Extender.Width = 1125
      Extender.Height = 345
      Style = 3
      iNonThemeStyle = 3
      Caption = "Java"
      ShowFocus = True
      Enabled = False
   End
   Begin Vellacord.riDadude Focused3Small
      Extender.Left = 4740
      Extender.Top = 2730
      Extender.Width = 1125
      Extender.Height = 345
      Style = 3
      iNonThemeStyle = 3
      Caption = "Java"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Normal3Large
      Extender.Left = 6000
      Extender.Top = 2610
      Extender.Width = 1800
      Extender.Height = 600
      Style = 3
      iNonThemeStyle = 3
      Caption = "Java"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Hot3Large
      Extender.Left = 7845
      Extender.Top = 2610
      Extender.Width = 1800
      Extender.Height = 600
      Style = 3
      iNonThemeStyle = 3
      Caption = "Java"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Pressed3Large
      Extender.Left = 9690
      Extender.Top = 2610
      Extender.Width = 1800
      Extender.Height = 600
      Style = 3
      iNonThemeStyle = 3
      Caption = "Java"
      ShowFocus = True
      ButtonType = 1
      Value = True
   End
   Begin Vellacord.riDadude Disabled3Large
      Extender.Left = 11535
      Extender.Top = 2610
      Extender.Width = 1800
      Extender.Height = 600
      Style = 3
      iNonThemeStyle = 3
      Caption = "Java"
      ShowFocus = True
      Enabled = False
   End
   Begin Vellacord.riDadude Focused3Large
      Extender.Left = 13380
      Extender.Top = 2610
      Extender.Width = 1800
      Extender.Height = 600
      Style = 3
      iNonThemeStyle = 3
      Caption = "Java"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Normal4Small
      Extender.Left = 60
      Extender.Top = 3390
      Extender.Width = 1125
      Extender.Height = 345
      Style = 4
      iNonThemeStyle = 4
      Caption = "OfficeXP"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Hot4Small
      Extender.Left = 1230
      Extender.Top = 3390
      Extender.Width = 1125
      Extender.Height = 345
      Style = 4
      iNonThemeStyle = 4
      Caption = "OfficeXP"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Pressed4Small
      Extender.Left = 2400
      Extender.Top = 3390
      Extender.Width = 1125
      Extender.Height = 345
      Style = 4
      iNonThemeStyle = 4
      Caption = "OfficeXP"
      ShowFocus = True
      ButtonType = 1
      Value = True
   End
   Begin Vellacord.riDadude Disabled4Small
      Extender.Left = 3570
      Extender.Top = 3390
      Extender.Width = 1125
      Extender.Height = 345
      Style = 4
      iNonThemeStyle = 4
      Caption = "OfficeXP"
      ShowFocus = True
      Enabled = False
   End
   Begin Vellacord.riDadude Focused4Small
      Extender.Left = 4740
      Extender.Top = 3390
      Extender.Width = 1125
      Extender.Height = 345
      Style = 4
      iNonThemeStyle = 4
      Caption = "OfficeXP"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Normal4Large
      Extender.Left = 6000
      Extender.Top = 3270
      Extender.Width = 1800
      Extender.Height = 600
      Style = 4
      iNonThemeStyle = 4
      Caption = "OfficeXP"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Hot4Large
      Extender.Left = 7845
      Extender.Top = 3270
      Extender.Width = 1800
      Extender.Height = 600
      Style = 4
      iNonThemeStyle = 4
      Caption = "OfficeXP"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Pressed4Large
      Extender.Left = 9690
      Extender.Top = 3270
      Extender.Width = 1800
      Extender.Height = 600
      Style = 4
      iNonThemeStyle = 4
      Caption = "OfficeXP"
      ShowFocus = True
      ButtonType = 1
      Value = True
   End
   Begin Vellacord.riDadude Disabled4Large
      Extender.Left = 11535
      Extender.Top = 3270
      Extender.Width = 1800
      Extender.Height = 600
      Style = 4
      iNonThemeStyle = 4
      Caption = "OfficeXP"
      ShowFocus = True
      Enabled = False
   End
   Begin Vellacord.riDadude Focused4Large
      Extender.Left = 13380
      Extender.Top = 3270
      Extender.Width = 1800
      Extender.Height = 600
      Style = 4
      iNonThemeStyle = 4
      Caption = "OfficeXP"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Normal5Small
      Extender.Left = 60
      Extender.Top = 4050
      Extender.Width = 1125
      Extender.Height = 345
      Style = 5
      iNonThemeStyle = 5
      Caption = "WindowsXP"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Hot5Small
      Extender.Left = 1230
      Extender.Top = 4050
      Extender.Width = 1125
      Extender.Height = 345
      Style = 5
      iNonThemeStyle = 5
      Caption = "WindowsXP"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Pressed5Small
      Extender.Left = 2400
      Extender.Top = 4050
      Extender.Width = 1125
      Extender.Height = 345
      Style = 5
      iNonThemeStyle = 5
      Caption = "WindowsXP"
      ShowFocus = True
      ButtonType = 1
      Value = True
   End
   Begin Vellacord.riDadude Disabled5Small
      Extender.Left = 3570
      Extender.Top = 4050
      Extender.Width = 1125
      Extender.Height = 345
      Style = 5
      iNonThemeStyle = 5
      Caption = "WindowsXP"
      ShowFocus = True
      Enabled = False
   End
   Begin Vellacord.riDadude Focused5Small
      Extender.Left = 4740
      Extender.Top = 4050
      Extender.Width = 1125
      Extender.Height = 345
      Style = 5
      iNonThemeStyle = 5
      Caption = "WindowsXP"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Normal5Large
      Extender.Left = 6000
      Extender.Top = 3930
      Extender.Width = 1800
      Extender.Height = 600
      Style = 5
      iNonThemeStyle = 5
      Caption = "WindowsXP"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Hot5Large
      Extender.Left = 7845
      Extender.Top = 3930
      Extender.Width = 1800
      Extender.Height = 600
      Style = 5
      iNonThemeStyle = 5
      Caption = "WindowsXP"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Pressed5Large
      Extender.Left = 9690
      Extender.Top = 3930
      Extender.Width = 1800
      Extender.Height = 600
      Style = 5
      iNonThemeStyle = 5
      Caption = "WindowsXP"
      ShowFocus = True
      ButtonType = 1
      Value = True
   End
   Begin Vellacord.riDadude Disabled5Large
      Extender.Left = 11535
      Extender.Top = 3930
      Extender.Width = 1800
      Extender.Height = 600
      Style = 5
      iNonThemeStyle = 5
      Caption = "WindowsXP"
      ShowFocus = True
      Enabled = False
   End
   Begin Vellacord.riDadude Focused5Large
      Extender.Left = 13380
      Extender.Top = 3930
      Extender.Width = 1800
      Extender.Height = 600
      Style = 5
      iNonThemeStyle = 5
      Caption = "WindowsXP"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Normal6Small
      Extender.Left = 60
      Extender.Top = 4710
      Extender.Width = 1125
      Extender.Height = 345
      Style = 6
      iNonThemeStyle = 6
      Caption = "Theme"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Hot6Small
      Extender.Left = 1230
      Extender.Top = 4710
      Extender.Width = 1125
      Extender.Height = 345
      Style = 6
      iNonThemeStyle = 6
      Caption = "Theme"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Pressed6Small
      Extender.Left = 2400
      Extender.Top = 4710
      Extender.Width = 1125
      Extender.Height = 345
      Style = 6
      iNonThemeStyle = 6
      Caption = "Theme"
      ShowFocus = True
      ButtonType = 1
      Value = True
   End
   Begin Vellacord.riDadude Disabled6Small
      Extender.Left = 3570
      Extender.Top = 4710
      Extender.Width = 1125
      Extender.Height = 345
      Style = 6
      iNonThemeStyle = 6
      Caption = "Theme"
      ShowFocus = True
      Enabled = False
   End
   Begin Vellacord.riDadude Focused6Small
      Extender.Left = 4740
      Extender.Top = 4710
      Extender.Width = 1125
      Extender.Height = 345
      Style = 6
      iNonThemeStyle = 6
      Caption = "Theme"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Normal6Large
      Extender.Left = 6000
      Extender.Top = 4590
      Extender.Width = 1800
      Extender.Height = 600
      Style = 6
      iNonThemeStyle = 6
      Caption = "Theme"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Hot6Large
      Extender.Left = 7845
      Extender.Top = 4590
      Extender.Width = 1800
      Extender.Height = 600
      Style = 6
      iNonThemeStyle = 6
      Caption = "Theme"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Pressed6Large
      Extender.Left = 9690
      Extender.Top = 4590
      Extender.Width = 1800
      Extender.Height = 600
      Style = 6
      iNonThemeStyle = 6
      Caption = "Theme"
      ShowFocus = True
      ButtonType = 1
      Value = True
   End
   Begin Vellacord.riDadude Disabled6Large
      Extender.Left = 11535
      Extender.Top = 4590
      Extender.Width = 1800
      Extender.Height = 600
      Style = 6
      iNonThemeStyle = 6
      Caption = "Theme"
      ShowFocus = True
      Enabled = False
   End
   Begin Vellacord.riDadude Focused6Large
      Extender.Left = 13380
      Extender.Top = 4590
      Extender.Width = 1800
      Extender.Height = 600
      Style = 6
      iNonThemeStyle = 6
      Caption = "Theme"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Normal7Small
      Extender.Left = 60
      Extender.Top = 5370
      Extender.Width = 1125
      Extender.Height = 345
      Style = 7
      iNonThemeStyle = 7
      Caption = "Plastik"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Hot7Small
      Extender.Left = 1230
      Extender.Top = 5370
      Extender.Width = 1125
      Extender.Height = 345
      Style = 7
      iNonThemeStyle = 7
      Caption = "Plastik"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Pressed7Small
      Extender.Left = 2400
      Extender.Top = 5370
      Extender.Width = 1125
      Extender.Height = 345
      Style = 7
      iNonThemeStyle = 7
      Caption = "Plastik"
      ShowFocus = True
      ButtonType = 1
      Value = True
   End
   Begin Vellacord.riDadude Disabled7Small
      Extender.Left = 3570
      Extender.Top = 5370
      Extender.Width = 1125
      Extender.Height = 345
      Style = 7
      iNonThemeStyle = 7
      Caption = "Plastik"
      ShowFocus = True
      Enabled = False
   End
   Begin Vellacord.riDadude Focused7Small
      Extender.Left = 4740
      Extender.Top = 5370
      Extender.Width = 1125
      Extender.Height = 345
      Style = 7
      iNonThemeStyle = 7
      Caption = "Plastik"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Normal7Large
      Extender.Left = 6000
      Extender.Top = 5250
      Extender.Width = 1800
      Extender.Height = 600
      Style = 7
      iNonThemeStyle = 7
      Caption = "Plastik"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Hot7Large
      Extender.Left = 7845
      Extender.Top = 5250
      Extender.Width = 1800
      Extender.Height = 600
      Style = 7
      iNonThemeStyle = 7
      Caption = "Plastik"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Pressed7Large
      Extender.Left = 9690
      Extender.Top = 5250
      Extender.Width = 1800
      Extender.Height = 600
      Style = 7
      iNonThemeStyle = 7
      Caption = "Plastik"
      ShowFocus = True
      ButtonType = 1
      Value = True
   End
   Begin Vellacord.riDadude Disabled7Large
      Extender.Left = 11535
      Extender.Top = 5250
      Extender.Width = 1800
      Extender.Height = 600
      Style = 7
      iNonThemeStyle = 7
      Caption = "Plastik"
      ShowFocus = True
      Enabled = False
   End
   Begin Vellacord.riDadude Focused7Large
      Extender.Left = 13380
      Extender.Top = 5250
      Extender.Width = 1800
      Extender.Height = 600
      Style = 7
      iNonThemeStyle = 7
      Caption = "Plastik"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Normal8Small
      Extender.Left = 60
      Extender.Top = 6030
      Extender.Width = 1125
      Extender.Height = 345
      Style = 8
      iNonThemeStyle = 8
      Caption = "Galaxy"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Hot8Small
      Extender.Left = 1230
      Extender.Top = 6030
      Extender.Width = 1125
      Extender.Height = 345
      Style = 8
      iNonThemeStyle = 8
      Caption = "Galaxy"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Pressed8Small
      Extender.Left = 2400
      Extender.Top = 6030
      Extender.Width = 1125
      Extender.Height = 345
      Style = 8
      iNonThemeStyle = 8
      Caption = "Galaxy"
      ShowFocus = True
      ButtonType = 1
      Value = True
   End
   Begin Vellacord.riDadude Disabled8Small
      Extender.Left = 3570
      Extender.Top = 6030
      Extender.Width = 1125
      Extender.Height = 345
      Style = 8
      iNonThemeStyle = 8
      Caption = "Galaxy"
      ShowFocus = True
      Enabled = False
   End
   Begin Vellacord.riDadude Focused8Small
      Extender.Left = 4740
      Extender.Top = 6030
      Extender.Width = 1125
      Extender.Height = 345
      Style = 8
      iNonThemeStyle = 8
      Caption = "Galaxy"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Normal8Large
      Extender.Left = 6000
      Extender.Top = 5910
      Extender.Width = 1800
      Extender.Height = 600
      Style = 8
      iNonThemeStyle = 8
      Caption = "Galaxy"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Hot8Large
      Extender.Left = 7845
      Extender.Top = 5910
      Extender.Width = 1800
      Extender.Height = 600
      Style = 8
      iNonThemeStyle = 8
      Caption = "Galaxy"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Pressed8Large
      Extender.Left = 9690
      Extender.Top = 5910
      Extender.Width = 1800
      Extender.Height = 600
      Style = 8
      iNonThemeStyle = 8
      Caption = "Galaxy"
      ShowFocus = True
      ButtonType = 1
      Value = True
   End
   Begin Vellacord.riDadude Disabled8Large
      Extender.Left = 11535
      Extender.Top = 5910
      Extender.Width = 1800
      Extender.Height = 600
      Style = 8
      iNonThemeStyle = 8
      Caption = "Galaxy"
      ShowFocus = True
      Enabled = False
   End
   Begin Vellacord.riDadude Focused8Large
      Extender.Left = 13380
      Extender.Top = 5910
      Extender.Width = 1800
      Extender.Height = 600
      Style = 8
      iNonThemeStyle = 8
      Caption = "Galaxy"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Normal9Small
      Extender.Left = 60
      Extender.Top = 6690
      Extender.Width = 1125
      Extender.Height = 345
      Style = 9
      iNonThemeStyle = 9
      Caption = "Keramik"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Hot9Small
      Extender.Left = 1230
      Extender.Top = 6690
      Extender.Width = 1125
      Extender.Height = 345
      Style = 9
      iNonThemeStyle = 9
      Caption = "Keramik"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Pressed9Small
      Extender.Left = 2400
      Extender.Top = 6690
      Extender.Width = 1125
      Extender.Height = 345
      Style = 9
      iNonThemeStyle = 9
      Caption = "Keramik"
      ShowFocus = True
      ButtonType = 1
      Value = True
   End
   Begin Vellacord.riDadude Disabled9Small
      Extender.Left = 3570
      Extender.Top = 6690
      Extender.Width = 1125
      Extender.Height = 345
      Style = 9
      iNonThemeStyle = 9
      Caption = "Keramik"
      ShowFocus = True
      Enabled = False
   End
   Begin Vellacord.riDadude Focused9Small
      Extender.Left = 4740
      Extender.Top = 6690
      Extender.Width = 1125
      Extender.Height = 345
      Style = 9
      iNonThemeStyle = 9
      Caption = "Keramik"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Normal9Large
      Extender.Left = 6000
      Extender.Top = 6570
      Extender.Width = 1800
      Extender.Height = 600
      Style = 9
      iNonThemeStyle = 9
      Caption = "Keramik"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Hot9Large
      Extender.Left = 7845
      Extender.Top = 6570
      Extender.Width = 1800
      Extender.Height = 600
      Style = 9
      iNonThemeStyle = 9
      Caption = "Keramik"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Pressed9Large
      Extender.Left = 9690
      Extender.Top = 6570
      Extender.Width = 1800
      Extender.Height = 600
      Style = 9
      iNonThemeStyle = 9
      Caption = "Keramik"
      ShowFocus = True
      ButtonType = 1
      Value = True
   End
   Begin Vellacord.riDadude Disabled9Large
      Extender.Left = 11535
      Extender.Top = 6570
      Extender.Width = 1800
      Extender.Height = 600
      Style = 9
      iNonThemeStyle = 9
      Caption = "Keramik"
      ShowFocus = True
      Enabled = False
   End
   Begin Vellacord.riDadude Focused9Large
      Extender.Left = 13380
      Extender.Top = 6570
      Extender.Width = 1800
      Extender.Height = 600
      Style = 9
      iNonThemeStyle = 9
      Caption = "Keramik"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Normal10Small
      Extender.Left = 60
      Extender.Top = 7350
      Extender.Width = 1125
      Extender.Height = 345
      Style = 10
      iNonThemeStyle = 10
      Caption = "MacOSX"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Hot10Small
      Extender.Left = 1230
      Extender.Top = 7350
      Extender.Width = 1125
      Extender.Height = 345
      Style = 10
      iNonThemeStyle = 10
      Caption = "MacOSX"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Pressed10Small
      Extender.Left = 2400
      Extender.Top = 7350
      Extender.Width = 1125
      Extender.Height = 345
      Style = 10
      iNonThemeStyle = 10
      Caption = "MacOSX"
      ShowFocus = True
      ButtonType = 1
      Value = True
   End
   Begin Vellacord.riDadude Disabled10Small
      Extender.Left = 3570
      Extender.Top = 7350
      Extender.Width = 1125
      Extender.Height = 345
      Style = 10
      iNonThemeStyle = 10
      Caption = "MacOSX"
      ShowFocus = True
      Enabled = False
   End
   Begin Vellacord.riDadude Focused10Small
      Extender.Left = 4740
      Extender.Top = 7350
      Extender.Width = 1125
      Extender.Height = 345
      Style = 10
      iNonThemeStyle = 10
      Caption = "MacOSX"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Normal10Large
      Extender.Left = 6000
      Extender.Top = 7230
      Extender.Width = 1800
      Extender.Height = 600
      Style = 10
      iNonThemeStyle = 10
      Caption = "MacOSX"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Hot10Large
      Extender.Left = 7845
      Extender.Top = 7230
      Extender.Width = 1800
      Extender.Height = 600
      Style = 10
      iNonThemeStyle = 10
      Caption = "MacOSX"
      ShowFocus = True
   End
   Begin Vellacord.riDadude Pressed10Large
      Extender.Left = 9690
      Extender.Top = 7230
      Extender.Width = 1800
      Extender.Height = 600
      Style = 10
      iNonThemeStyle = 10
      Caption = "MacOSX"
      ShowFocus = True
      ButtonType = 1
      Value = True
   End
   Begin Vellacord.riDadude Disabled10Large
      Extender.Left = 11535
      Extender.Top = 7230
      Extender.Width = 1800
      Extender.Height = 600
      Style = 10
      iNonThemeStyle = 10
      Caption = "MacOSX"
      ShowFocus = True
      Enabled = False
   End
   Begin Vellacord.riDadude Focused10Large
      Extender.Left = 13380
      Extender.Top = 7230
      Extender.Width = 1800
      Extender.Height = 600
      Style = 10
      iNonThemeStyle = 10
      Caption = "MacOSX"
      ShowFocus = True
   End
End
