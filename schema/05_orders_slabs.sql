-- Slab orders: the free-slab list of the slab order window.

-- The free-slab list. It is filled with "INSERT INTO X_CHAPA SELECT * FROM CHAPA ...", so its
-- columns are those of CHAPA in the same order and of the same types. It has no owner column.
CREATE TABLE X_CHAPA (
  CODIGO      INTEGER,
  NUMERO      VARCHAR(30),
  DESCRICAO   VARCHAR(60),
  COMP        DOUBLE PRECISION,
  ALTURA      DOUBLE PRECISION,
  QTDE_M2     DOUBLE PRECISION,
  VL_CUSTO    DOUBLE PRECISION,
  VL_IMPOSTOS DOUBLE PRECISION,
  VL_VENDA    DOUBLE PRECISION,
  CODPRO      INTEGER,
  CODFOR      INTEGER,
  NLOTE       INTEGER,
  ENTRADA     INTEGER,
  DATA        DATE,
  MOEDA       VARCHAR(10),
  STATUS      VARCHAR(1),
  SEQU        VARCHAR(10),
  CAVALETE    VARCHAR(30),
  CONT        INTEGER,
  LARGURA     DOUBLE PRECISION,
  CODEMP      INTEGER,
  RETALHO     CHAR(1),
  CONSIGNACAO VARCHAR(1),
  CODGRU      INTEGER,
  C_VENDA     INTEGER
);
-- A chosen slab leaves the list by its CODIGO.
CREATE INDEX X_CHAPA_CODIGO ON X_CHAPA (CODIGO);
