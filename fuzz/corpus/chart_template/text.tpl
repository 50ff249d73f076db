Vorlin Grallix Template
db=CAPLUS
title=Patents
defaultquery=PN
initialsearch=AN
columns=PN *TI  AB
