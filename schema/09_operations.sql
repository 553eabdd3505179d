-- Operations: delivery orders, production orders, internal service orders, the measurement
-- agenda, installers and their ledger, and occurrence bulletins.

-- Delivery order headers; an order can have several, numbered by SEQUENCIA within it.
CREATE TABLE MOVENTREGA (
  CODIGO         INTEGER NOT NULL,
  TIPO           CHAR(1),
  N_VENDA        INTEGER,
  SEQUENCIA      INTEGER,
  ORC_ORIGEM     VARCHAR(10),
  DATA           DATE,
  CODCLI         VARCHAR(7),
  NOMCLI         VARCHAR(60),
  VENDEDOR       VARCHAR(30),
  REP_COM        VARCHAR(40),
  ARQUITETO      VARCHAR(40),
  COLOCADOR      VARCHAR(50),
  ENTREGA        DATE,
  DT_ENTREGA     DATE,
  CT_ENTREGA     CHAR(1),
  FINAL          CHAR(1),
  VALOR          DOUBLE PRECISION,
  OBS            VARCHAR(250),
  DESCONTO       DOUBLE PRECISION,
  MAODEOBRA      DOUBLE PRECISION,
  IND_COMARQ     DOUBLE PRECISION,
  COMISSAO_ARQ   DOUBLE PRECISION,
  OBRA           VARCHAR(50),
  ENDERECO       VARCHAR(50),
  BAIRRO         VARCHAR(30),
  CIDADE         VARCHAR(30),
  UF             VARCHAR(2),
  TELEFONE       VARCHAR(20),
  USUARIO        VARCHAR(30),
  TIPO_V         CHAR(1),            -- type not given: cash/terms flag, as MOVIMENTO.TIPO_V
  TIPO_ATEND     VARCHAR(15),
  COMISSAO_VEN   DOUBLE PRECISION,   -- type not given: an amount, as MOVIMENTO.COMISSAO_VEN
  DATA_PGTO      DATE,               -- type not given: a date
  VALOR_PGTO     DOUBLE PRECISION,   -- type not given: an amount
  HIST_PGTO      CHAR(1),            -- type not given: a state flag
  TIPO_PGTO      VARCHAR(2),         -- type not given: a payment form code, as MOVIMENTO.TIPO_PGTO
  DATA_COLOCACAO DATE,               -- type not given: a date
  COD_COLO       INTEGER,            -- type not given: a customer code, as MOVIMENTO.COD_COLO
  SITUACAO       VARCHAR(25),
  ROMANEIO       CHAR(1),            -- type not given: a flag, as MOVIMENTO.ROMANEIO
  CF             DOUBLE PRECISION,   -- type not given: an amount, as MOVIMENTO.CF
  DATA_INICIO    DATE,               -- type not given: a date
  MEDIDOR        VARCHAR(30),
  COMENTARIO     VARCHAR(250),
  OP             CHAR(1),            -- type not given: a one-character mark, as MOVIMENTO.OP
  PRENTREGA      VARCHAR(30),
  SERVICO        BLOB SUB_TYPE TEXT,
  CONTATO        VARCHAR(40),
  ENGENHEIRO     VARCHAR(40),
  CONSTRAINT PK_MOVENTREGA PRIMARY KEY (CODIGO)
);
CREATE GENERATOR GEN_MOVENTREGA_ID;
CREATE INDEX MOVENTREGA_N_VENDA ON MOVENTREGA (N_VENDA);

-- Delivery order items. N_VENDAS is the delivery order, COD_ITEM the order item it came from.
CREATE TABLE MOVENTREGA1 (
  I_VENDAS          INTEGER NOT NULL,
  N_VENDAS          INTEGER,
  COD_ITEM          INTEGER,
  TIPO              CHAR(1),
  DATA              DATE,
  VENDEDOR          VARCHAR(30),
  CODCLI            VARCHAR(10),
  COND_PGTO         CHAR(1),
  N_FABRICANTE      VARCHAR(15),
  COD_PRODUTO       VARCHAR(10),
  DESCRICAO         VARCHAR(60),
  DESCRICAO1        VARCHAR(60),
  MARCA             VARCHAR(30),
  QTDE              NUMERIC(9,2),
  QTDE_M2           NUMERIC(9,3),
  UM                VARCHAR(5),
  UN                VARCHAR(5),
  ICMS              NUMERIC(9,2),
  TOTAL_ICMS        NUMERIC(9,2),
  PRECO_UNIT        DOUBLE PRECISION,
  PRECO_VISTA       DOUBLE PRECISION,
  PRECO_PRAZO       DOUBLE PRECISION,
  TOTAL_PRAZO       DOUBLE PRECISION,
  TOTAL_VISTA       DOUBLE PRECISION,
  DESCONTO          DOUBLE PRECISION,
  GL                DOUBLE PRECISION,
  COMPRIMENTO       NUMERIC(9,3),
  LARGURA           NUMERIC(9,3),
  AMBIENTE          VARCHAR(30),
  MAODEOBRA         DOUBLE PRECISION,
  GRUPO             VARCHAR(40),
  COMISSAO_VISTA    DOUBLE PRECISION,
  COMISSAO_PRAZO    DOUBLE PRECISION,
  TIPO_ITEM         CHAR(1),
  PR_FRETE          DOUBLE PRECISION,
  PR_ICMS_D         DOUBLE PRECISION,
  PR_CUSTO_PRODUCAO DOUBLE PRECISION,
  PR_CUSTO_FIXO     DOUBLE PRECISION,
  PR_CUSTO_INSUMOS  DOUBLE PRECISION,
  PR_GANHO_LIQ      DOUBLE PRECISION,
  PR_CUSTO          DOUBLE PRECISION,
  NUMERO            VARCHAR(15),
  SEQUENCIA         INTEGER,            -- type not given: a position number
  LIQUIDACAO        CHAR(1),            -- type not given: a settlement flag
  ROMANEIO          CHAR(1),            -- type not given: a flag, as MOVIMENTO1.ROMANEIO
  M2_SAIDA          DOUBLE PRECISION,   -- type not given: as MOVIMENTO1.M2_SAIDA
  M2_SALDO          DOUBLE PRECISION,   -- type not given: as MOVIMENTO1.M2_SALDO
  FINAL             CHAR(1),            -- type not given: a flag
  IND_M2            NUMERIC(9,2),
  M2_COL            DOUBLE PRECISION,   -- type not given: an area, as MOVIMENTO1.M2_COL
  M2_SAL            DOUBLE PRECISION,   -- type not given: an area, as MOVIMENTO1.M2_SAL
  OS                CHAR(1),            -- type not given: a mark, as MOVIMENTO1.OS
  QTDE_SAIDA        DOUBLE PRECISION,   -- type not given: as MOVIMENTO1.QTDE_SAIDA
  QTDE_E            DOUBLE PRECISION,   -- type not given: as MOVIMENTO1.QTDE_E
  COMPRIMENTO_E     DOUBLE PRECISION,   -- type not given: as MOVIMENTO1.COMPRIMENTO_E
  LARGURA_E         DOUBLE PRECISION,   -- type not given: as MOVIMENTO1.LARGURA_E
  QTDE_M2_E         DOUBLE PRECISION,   -- type not given: as MOVIMENTO1.QTDE_M2_E
  QTDE_PR           DOUBLE PRECISION,   -- type not given: as MOVIMENTO1.QTDE_PR
  CON_ENTR          CHAR(1),            -- type not given: a delivery check flag
  DTENTREGA         DATE,               -- type not given: the delivery date the stock report compares
  ITEM_SERV         INTEGER,            -- type not given: a service group code, as MOVIMENTO1.ITEM_SERV
  LIB               CHAR(1),            -- type not given: a release flag
  DT_CONCLUSAO      DATE,               -- type not given: a completion date
  PARCIAL           CHAR(1),            -- type not given: a partial-delivery flag
  CONSTRAINT PK_MOVENTREGA1 PRIMARY KEY (I_VENDAS)
);
CREATE GENERATOR GEN_MOVENTREGA1_ID;
-- Items of a delivery order, the delivery items of an order item, delivered quantities of a product.
CREATE INDEX MOVENTREGA1_N_VENDAS ON MOVENTREGA1 (N_VENDAS);
CREATE INDEX MOVENTREGA1_COD_ITEM ON MOVENTREGA1 (COD_ITEM);
CREATE INDEX MOVENTREGA1_COD_PRODUTO ON MOVENTREGA1 (COD_PRODUTO);

-- Production order headers; N_VENDA is the sale order.
CREATE TABLE MOVIPRO (
  CODIGO        INTEGER NOT NULL,
  N_VENDA       INTEGER,
  SEQUENCIA     INTEGER,
  DESCRICAO     VARCHAR(50),
  QTDE          NUMERIC(9,2),
  DATA          DATE,
  DATA_PREVISAO DATE,
  DATA_PRODUCAO DATE,
  DATA_DESENHO  DATE,
  DATA_TERMINO  DATE,
  DATA_REMESSA  DATE,
  N_ITEM        INTEGER,
  FINAL         VARCHAR(1),
  CODCLI        INTEGER,
  VENDEDOR      VARCHAR(50),
  MEDIDOR       VARCHAR(50),
  VALOR         DOUBLE PRECISION,
  CODCOL        INTEGER,
  COLOCA        VARCHAR(40),
  CONSTRAINT PK_MOVIPRO PRIMARY KEY (CODIGO)
);
CREATE GENERATOR GEN_MOVIPRO_ID;
CREATE INDEX MOVIPRO_N_VENDA ON MOVIPRO (N_VENDA);

-- Production order items; N_VENDA is the production order (MOVIPRO.CODIGO), not the sale order.
CREATE TABLE MOVIPRO1 (
  CODIGO       INTEGER NOT NULL,
  N_VENDA      INTEGER,
  SEQUENCIA    INTEGER,
  DESCRICAO    VARCHAR(50),
  QTDE         NUMERIC(9,2),
  M2_SAIDA     DOUBLE PRECISION,
  M2_SALDO     DOUBLE PRECISION,
  M2_LANC      DOUBLE PRECISION,
  DATA         DATE,
  N_ITEM       INTEGER,
  COD_PRODUTO  INTEGER,
  AMBIENTE     VARCHAR(30),
  COMPRIMENTO  DOUBLE PRECISION,
  LARGURA      DOUBLE PRECISION,
  JUNTA        VARCHAR(2),
  OBS          VARCHAR(150),
  DATA_DESENHO DATE,
  OE           VARCHAR(1),
  PR           VARCHAR(1),
  CL           VARCHAR(1),
  QTDE_VEN     DOUBLE PRECISION,
  -- What the item added to its production order's VALOR at generation (its line's cash total less
  -- the order's discount share then), which its removal takes away again.
  VALOR        DOUBLE PRECISION,
  -- The quantity its release took, as typed ("Qtde.:" keeps three decimals; QTDE keeps two), which
  -- its removal takes off its line's released quantities. Empty on an item of an earlier version,
  -- whose QTDE is taken off.
  QTDE_LAN     DOUBLE PRECISION,
  CONSTRAINT PK_MOVIPRO1 PRIMARY KEY (CODIGO)
);
CREATE GENERATOR GEN_MOVIPRO1_ID;
CREATE INDEX MOVIPRO1_N_VENDA ON MOVIPRO1 (N_VENDA);

-- Internal service orders: pictures kept for a delivery order (PEDIDO).
CREATE TABLE OSI (
  CODIGO       INTEGER NOT NULL,
  PEDIDO       INTEGER,
  CODCLI       INTEGER,
  CLIENTE      VARCHAR(50),
  PROFISSIONAL VARCHAR(50),
  MATERIAL     VARCHAR(50),
  IMAGEM       BLOB SUB_TYPE 0,
  ACABAMENTO   BLOB SUB_TYPE 0,
  OBS          VARCHAR(100),
  CONSTRAINT PK_OSI PRIMARY KEY (CODIGO)
);
CREATE GENERATOR GEN_OSI_ID;
CREATE INDEX OSI_PEDIDO ON OSI (PEDIDO);

-- Measurement agenda, one row per visit.
CREATE TABLE ORDMED (
  CODIGO      INTEGER NOT NULL,
  CODUSU      INTEGER,
  USUARIO     VARCHAR(30),
  CODMED      INTEGER,
  NOMEDI      VARCHAR(30),
  CODVEN      INTEGER,
  NOMVEN      VARCHAR(30),
  ORCPED      VARCHAR(10),
  DTANOT      DATE,
  DTMARC      DATE,
  DTMEDI      DATE,
  OBS         VARCHAR(50),
  CODCLI      INTEGER,
  NOMCLI      VARCHAR(50),
  ENDERECO    VARCHAR(60),
  FONE        VARCHAR(20),
  BAIRRO      VARCHAR(30),
  CIDADE      VARCHAR(30),
  MOTMED      VARCHAR(120),
  IE          VARCHAR(1),
  CODPER      INTEGER,
  PERFIL      VARCHAR(60),
  COMPLEMENTO VARCHAR(60),
  REFERENCIA  VARCHAR(60),
  CELULAR     VARCHAR(20),
  CONSTRAINT PK_ORDMED PRIMARY KEY (CODIGO)
);
CREATE GENERATOR GEN_ORDMED_ID;
CREATE INDEX ORDMED_DTMARC ON ORDMED (DTMARC);

-- Installers register.
CREATE TABLE TERCERIZADO (
  CODIGO   INTEGER NOT NULL,
  NOME     VARCHAR(50),
  ENDERECO VARCHAR(60),
  CIDADE   VARCHAR(30),
  UF       VARCHAR(2),
  BAIRRO   VARCHAR(30),
  CEP      VARCHAR(10),
  TELEFONE VARCHAR(35),
  CELULAR  VARCHAR(30),
  EMAIL    VARCHAR(40),
  CONSTRAINT PK_TERCERIZADO PRIMARY KEY (CODIGO)
);
CREATE GENERATOR GEN_TERCERIZADO_ID;

-- Installer ledger: installation work credits the installer, a payment debits him.
CREATE TABLE COMICOLO (
  CODIGO    INTEGER NOT NULL,
  VENDA     INTEGER,
  CLIENTE   VARCHAR(50),
  HISTORICO VARCHAR(60),
  DATA      DATE,
  DEBIT     DOUBLE PRECISION,
  CREDI     DOUBLE PRECISION,
  CODCOL    INTEGER,
  COLOCADOR VARCHAR(50),
  METRAGEM  DOUBLE PRECISION,
  CONSTRAINT PK_COMICOLO PRIMARY KEY (CODIGO)
);
CREATE GENERATOR GEN_COMICOLO_ID;
-- An installer's balance and statement, and the installation rows of an order.
CREATE INDEX COMICOLO_CODCOL ON COMICOLO (CODCOL, DATA);
CREATE INDEX COMICOLO_VENDA ON COMICOLO (VENDA);

-- Occurrence bulletins (CPD 0) and the follow-up notes of an order (CPD 9) share this table.
CREATE TABLE BOLETIM (
  CODIGO      INTEGER NOT NULL,
  PEDIDO      INTEGER,
  DATA        DATE,
  CODCLI      INTEGER,
  CLIENTE     VARCHAR(50),
  ENDERECO    VARCHAR(70),
  VENDEDOR    VARCHAR(30),
  OCORRENCIA  BLOB SUB_TYPE TEXT,
  TEXTO       BLOB SUB_TYPE TEXT,
  COLOCADOR   VARCHAR(30),
  CODCOL      INTEGER,
  VISTORIADOR VARCHAR(30),
  CODVEN      INTEGER,
  CPD         INTEGER,
  CONSTRAINT PK_BOLETIM PRIMARY KEY (CODIGO)
);
CREATE GENERATOR GEN_BOLETIM_ID;
CREATE INDEX BOLETIM_PEDIDO ON BOLETIM (PEDIDO);
