// Ids of the stage settings sheet's three pages (dialogs 144, 241, 242),
// read by their resource script (EditorStageSettings.rc) and their code.
// The pages are separate dialogs: the same number may name different
// controls on two pages.
#pragma once
#include "editor/framework/DialogIds.h"

#define IDD_STAGE_BASIC 144
#define IDD_STAGE_ADVANCED 241
#define IDD_STAGE_ADVANCED2 242

// ---- page 144 "基本設定"
#define IDC_SB_NAME 1002
#define IDC_SB_NAME_LABEL 1030
#define IDC_SB_WIDTH 11210
#define IDC_SB_WIDTH_SPIN 11212
#define IDC_SB_WIDTH_LABEL 902
#define IDC_SB_HEIGHT 11211
#define IDC_SB_HEIGHT_SPIN 11166
#define IDC_SB_HEIGHT_LABEL 903
#define IDC_SB_ANCHOR_X 1286
#define IDC_SB_ANCHOR_Y 1287
#define IDC_SB_MIN_X_ON 1265
#define IDC_SB_MIN_X 11214
#define IDC_SB_MIN_X_SPIN 11215
#define IDC_SB_MAX_X_ON 1266
#define IDC_SB_MAX_X 11216
#define IDC_SB_MAX_X_SPIN 11217
#define IDC_SB_MIN_Y_ON 1267
#define IDC_SB_MIN_Y 11218
#define IDC_SB_MIN_Y_SPIN 11219
#define IDC_SB_MAX_Y_ON 1268
#define IDC_SB_MAX_Y 11220
#define IDC_SB_MAX_Y_SPIN 11221
#define IDC_SB_SCROLL_X 1263
#define IDC_SB_AUTO_X 1256
#define IDC_SB_AUTO_X_SPIN 1257
#define IDC_SB_AUTO_X_LABEL 904
#define IDC_SB_SCROLL_Y 1264
#define IDC_SB_AUTO_Y 1259
#define IDC_SB_AUTO_Y_SPIN 1260
#define IDC_SB_AUTO_Y_LABEL 905
#define IDC_SB_TIME_ON 1269
#define IDC_SB_TIME 1258
#define IDC_SB_TIME_SPIN 1261
#define IDC_SB_WARNING 1262
#define IDC_SB_WARNING_SPIN 1270
#define IDC_SB_WARNING_LABEL 907
#define IDC_SB_GRAVITY 11223
#define IDC_SB_GRAVITY_SPIN 11168
#define IDC_SB_GRAVITY_LABEL 908
#define IDC_SB_GRAVITY_NOTE 909
#define IDC_SB_HERO_GUARD 1273
#define IDC_SB_HERO_GUARD_SPIN 1274
#define IDC_SB_HERO_SAME 1275
#define IDC_SB_HERO_SAME_SPIN 1276
#define IDC_SB_ENEMY_GUARD 1277
#define IDC_SB_ENEMY_GUARD_SPIN 1278
#define IDC_SB_ENEMY_SAME 1279
#define IDC_SB_ENEMY_SAME_SPIN 1280
#define IDC_SB_HERO_GUARD_LABEL 1415
#define IDC_SB_HERO_SAME_LABEL 1416
#define IDC_SB_ENEMY_GUARD_LABEL 1417
#define IDC_SB_ENEMY_SAME_LABEL 1418
#define IDC_SB_GUARD_NOTE 1419
#define IDC_SB_STATUS 1284
#define IDC_SB_BGM 11222
#define IDC_SB_BGM_LABEL 1040
#define IDC_SB_BGM_PLAY 1217
#define IDC_SB_BGM_LOOP 1448
#define IDC_SB_BGM_KEEP 1449
#define IDC_SB_SKIP_CLEAR 1285
#define IDC_SB_BACKGROUNDS 1222
#define IDC_SB_BACKGROUND_GROUP 1054
#define IDC_SB_BG_INSERT 1219
#define IDC_SB_BG_EDIT 1220
#define IDC_SB_BG_DELETE 1221
#define IDC_SB_STOCK_GROUP 1056
#define IDC_SB_STOCK_LOAD 1271
#define IDC_SB_STOCK_SAVE 1272
#define IDC_SB_SHOW_STAGE 1281
#define IDC_SB_SHOW_READY 1288
#define IDC_SB_SHOW_CLEAR 1282
#define IDC_SB_SHOW_GAMEOVER 1283
#define IDC_SB_RANKING_GROUP 1055
#define IDC_SB_RANK_SCORE 1316   // then time left, clear time, HP, SP to 1320
#define IDC_SB_RANK_TIME 1317
#define IDC_SB_RANK_CLEAR_TIME 1318
#define IDC_SB_RANK_HP 1319
#define IDC_SB_RANK_SP 1320
#define IDC_SB_MEMORY_LABEL 1426
#define IDC_SB_MEMORY 1427
#define IDC_SB_UNDO_NOTE 1428
#define IDC_SB_HIDDEN_LEFT 1429   // then right, top, bottom to 1432
#define IDC_SB_HIDDEN_RIGHT 1430
#define IDC_SB_HIDDEN_TOP 1431
#define IDC_SB_HIDDEN_BOTTOM 1432
// Kept hidden on the page; nothing is bound to them.
#define IDC_SB_SPARE_EDIT 1011
#define IDC_SB_SPARE_STATIC 1026

// ---- page 241 "高度な設定"
#define IDC_SA_FRAME_RATE 11222
#define IDC_SA_FRAME_RATE_SPIN 11167
#define IDC_SA_FRAME_RATE_LABEL 906
#define IDC_SA_FRAME_RATE_NOTE 910
#define IDC_SA_HIT_LEVEL 1271
#define IDC_SA_HIT_LEVEL_NOTE 909
#define IDC_SA_PRECISION 1279
#define IDC_SA_PRECISION_NOTE 912
#define IDC_SA_LEVEL_NOTE 913
#define IDC_SA_Z 1272
#define IDC_SA_OFFSCREEN 1273
// The automatic vanishing: record r (0 to 4), side s (left, right, top,
// bottom) at i = 4 r + s: the check box 1434 + i, its margin edit 11223 + i
// and that edit's up-down 11168 + i.
#define IDC_SA_VANISH_CHECK 1434
#define IDC_SA_VANISH_EDIT 11223
#define IDC_SA_VANISH_SPIN 11168
#define IDC_SA_V0L 1434
#define IDC_SA_V0R 1435
#define IDC_SA_V0T 1436
#define IDC_SA_V0B 1437
#define IDC_SA_V1L 1438
#define IDC_SA_V1R 1439
#define IDC_SA_V1T 1440
#define IDC_SA_V1B 1441
#define IDC_SA_V2L 1442
#define IDC_SA_V2R 1443
#define IDC_SA_V2T 1444
#define IDC_SA_V2B 1445
#define IDC_SA_V3L 1446
#define IDC_SA_V3R 1447
#define IDC_SA_V3T 1448
#define IDC_SA_V3B 1449
#define IDC_SA_V4L 1450
#define IDC_SA_V4R 1451
#define IDC_SA_V4T 1452
#define IDC_SA_V4B 1453
#define IDC_SA_E0L 11223
#define IDC_SA_E0R 11224
#define IDC_SA_E0T 11225
#define IDC_SA_E0B 11226
#define IDC_SA_E1L 11227
#define IDC_SA_E1R 11228
#define IDC_SA_E1T 11229
#define IDC_SA_E1B 11230
#define IDC_SA_E2L 11231
#define IDC_SA_E2R 11232
#define IDC_SA_E2T 11233
#define IDC_SA_E2B 11234
#define IDC_SA_E3L 11235
#define IDC_SA_E3R 11236
#define IDC_SA_E3T 11237
#define IDC_SA_E3B 11238
#define IDC_SA_E4L 11239
#define IDC_SA_E4R 11240
#define IDC_SA_E4T 11241
#define IDC_SA_E4B 11242
#define IDC_SA_S0L 11168
#define IDC_SA_S0R 11169
#define IDC_SA_S0T 11170
#define IDC_SA_S0B 11171
#define IDC_SA_S1L 11172
#define IDC_SA_S1R 11173
#define IDC_SA_S1T 11174
#define IDC_SA_S1B 11175
#define IDC_SA_S2L 11176
#define IDC_SA_S2R 11177
#define IDC_SA_S2T 11178
#define IDC_SA_S2B 11179
#define IDC_SA_S3L 11180
#define IDC_SA_S3R 11181
#define IDC_SA_S3T 11182
#define IDC_SA_S3B 11183
#define IDC_SA_S4L 11184
#define IDC_SA_S4R 11185
#define IDC_SA_S4T 11186
#define IDC_SA_S4B 11187

// ---- page 242 "高度な設定2": per row its label, width edit (up-down),
// height edit (up-down) and, where it has one, its position combo.
#define IDC_SA2_HBW_LABEL 12862   // hero walking against blocks
#define IDC_SA2_HBW_W 1312
#define IDC_SA2_HBW_WS 1313
#define IDC_SA2_HBW_H 11232
#define IDC_SA2_HBW_HS 11177
#define IDC_SA2_HBW_POS 1314
#define IDC_SA2_HBF_LABEL 12863   // hero flying against blocks
#define IDC_SA2_HBF_W 1315
#define IDC_SA2_HBF_WS 1316
#define IDC_SA2_HBF_H 11237
#define IDC_SA2_HBF_HS 11182
#define IDC_SA2_HBF_POS 1317
#define IDC_SA2_HCW_LABEL 12860   // hero walking against charas
#define IDC_SA2_HCW_W 1270
#define IDC_SA2_HCW_WS 1271
#define IDC_SA2_HCW_H 11224
#define IDC_SA2_HCW_HS 11169
#define IDC_SA2_HCW_POS 1286
#define IDC_SA2_HCF_LABEL 12861   // hero flying against charas
#define IDC_SA2_HCF_W 1304
#define IDC_SA2_HCF_WS 1305
#define IDC_SA2_HCF_H 11230
#define IDC_SA2_HCF_HS 11175
#define IDC_SA2_HCF_POS 1306
#define IDC_SA2_HI_LABEL 1287     // hero against items
#define IDC_SA2_HI_W 1272
#define IDC_SA2_HI_WS 1273
#define IDC_SA2_HI_H 11225
#define IDC_SA2_HI_HS 11170
#define IDC_SA2_HS_LABEL 1290     // hero against shots
#define IDC_SA2_HS_W 1276
#define IDC_SA2_HS_WS 1277
#define IDC_SA2_HS_H 11226
#define IDC_SA2_HS_HS 11171
#define IDC_SA2_EBW_LABEL 1326    // enemy walking against blocks
#define IDC_SA2_EBW_W 1320
#define IDC_SA2_EBW_WS 1321
#define IDC_SA2_EBW_H 11238
#define IDC_SA2_EBW_HS 11183
#define IDC_SA2_EBW_POS 1322
#define IDC_SA2_EBF_LABEL 1327    // enemy flying against blocks
#define IDC_SA2_EBF_W 1323
#define IDC_SA2_EBF_WS 1324
#define IDC_SA2_EBF_H 11239
#define IDC_SA2_EBF_HS 11184
#define IDC_SA2_EBF_POS 1325
#define IDC_SA2_ECW_LABEL 1291    // enemy walking against charas
#define IDC_SA2_ECW_W 1280
#define IDC_SA2_ECW_WS 1281
#define IDC_SA2_ECW_H 11227
#define IDC_SA2_ECW_HS 11172
#define IDC_SA2_ECW_POS 1310
#define IDC_SA2_ECF_LABEL 1308    // enemy flying against charas
#define IDC_SA2_ECF_W 1307
#define IDC_SA2_ECF_WS 1309
#define IDC_SA2_ECF_H 11231
#define IDC_SA2_ECF_HS 11176
#define IDC_SA2_ECF_POS 1311
#define IDC_SA2_ES_LABEL 1292     // enemy against shots
#define IDC_SA2_ES_W 1288
#define IDC_SA2_ES_WS 1289
#define IDC_SA2_ES_H 11229
#define IDC_SA2_ES_HS 11174
#define IDC_SA2_IC_LABEL 1293     // items against charas
#define IDC_SA2_IC_W 1282
#define IDC_SA2_IC_WS 1283
#define IDC_SA2_IC_H 11228
#define IDC_SA2_IC_HS 11173
#define IDC_SA2_HSC_LABEL 1300    // hero's shots against charas
#define IDC_SA2_HSC_W 1284
#define IDC_SA2_HSC_WS 1285
#define IDC_SA2_HSC_H 11233
#define IDC_SA2_HSC_HS 11178
#define IDC_SA2_HSS_LABEL 1301    // hero's shots against shots
#define IDC_SA2_HSS_W 1294
#define IDC_SA2_HSS_WS 1295
#define IDC_SA2_HSS_H 11234
#define IDC_SA2_HSS_HS 11179
#define IDC_SA2_ESC_LABEL 1302    // enemy shots against charas
#define IDC_SA2_ESC_W 1296
#define IDC_SA2_ESC_WS 1297
#define IDC_SA2_ESC_H 11235
#define IDC_SA2_ESC_HS 11180
#define IDC_SA2_ESS_LABEL 1303    // enemy shots against shots
#define IDC_SA2_ESS_W 1298
#define IDC_SA2_ESS_WS 1299
#define IDC_SA2_ESS_H 11236
#define IDC_SA2_ESS_HS 11181
// The hero's boxes shown in play: show mode and colour against blocks,
// charas, shots, items.
#define IDC_SA2_SHOW_BLOCK 1318
#define IDC_SA2_COLOR_BLOCK 1319
#define IDC_SA2_SHOW_CHARA 1268
#define IDC_SA2_COLOR_CHARA 1269
#define IDC_SA2_SHOW_SHOT 1278
#define IDC_SA2_COLOR_SHOT 1279
#define IDC_SA2_SHOW_ITEM 1274
#define IDC_SA2_COLOR_ITEM 1275
