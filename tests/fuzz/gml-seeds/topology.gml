Creator "hand-made"
graph [
  directed 0
  node [ id 0 label "K&ouml;ln" Latitude 50.94 Longitude 6.96 ]
  node [ id 1 label "Frankfurt/Main" Latitude 50.11 Longitude 8.68 ]
  node [ id 2 label "Spare" graphics [ x 10 y 20 w 30 h 30 ] ]
  node [ id "n3" name "Named" x 400 y 100 ]
  edge [ source 0 target 1 LinkSpeedRaw 40000000000 ]
  edge [ source 1 target 0 LinkSpeed "10" LinkSpeedUnits "G" ]
  edge [ source 1 target 2 distance 12 speed 64 ]
  edge [ source 2 target 2 ]
]
