-- Accounts and payables: bank and cash accounts, the cash book with its credit and debit
-- journals, the charts of revenue and expense, payment forms, bills to pay, the shop's own
-- post-dated cheques, cash-register openings and cost centres.

-- Bank and cash accounts. The account number is typed by the user and names the account in
-- every other table, so it is the key.
CREATE TABLE CONTAS (
  CONTA     VARCHAR(10) NOT NULL,
  BANCO     VARCHAR(5),
  DESCRI    VARCHAR(20),
  AGENCIA   VARCHAR(10),
  TITUL     VARCHAR(30),
  RECUR     VARCHAR(20),
  SALDO     DOUBLE PRECISION,
  CODEMP    INTEGER,
  FPGTO     VARCHAR(20),
  CONTABIL  CHAR(1),
  LIMITE    DOUBLE PRECISION,
  JUROS     DOUBLE PRECISION,
  ATIVA     VARCHAR(1),
  CONSTRAINT PK_CONTAS PRIMARY KEY (CONTA)
);

-- The cash book: one row per movement of one account; the only table balances are built from.
CREATE TABLE CAIXA (
  CODIGO    INTEGER NOT NULL,
  BANCO     VARCHAR(5),
  CONTA     VARCHAR(10),
  TITUL     VARCHAR(30),
  RECUR     VARCHAR(30),
  DEBIT     DOUBLE PRECISION,
  CREDI     DOUBLE PRECISION,
  DTLAN     DATE,
  HIST      VARCHAR(50),
  HIST1     VARCHAR(50),
  PLCON     VARCHAR(5),
  NUMD      VARCHAR(10),
  PRED      DATE,
  PC        VARCHAR(1),
  N_CHEQUE  VARCHAR(10),
  N_CONTA   VARCHAR(10),
  R_BANCO   VARCHAR(30),
  HIST_CP   VARCHAR(60),
  PARC      VARCHAR(10),
  CODEMP    INTEGER,
  COD_DESP  INTEGER,
  COD_RECE  INTEGER,
  ID_DR     VARCHAR(1),
  CONSTRAINT PK_CAIXA PRIMARY KEY (CODIGO)
);
CREATE GENERATOR GEN_CAIXA_ID;
-- Statements and balances read one account over a period, or all accounts over a period.
CREATE INDEX CAIXA_CONTA_DTLAN ON CAIXA (CONTA, DTLAN);
CREATE INDEX CAIXA_DTLAN ON CAIXA (DTLAN);
-- The latest movements first, read as far as the list of latest entries is scrolled.
CREATE DESCENDING INDEX CAIXA_DTLAN_CODIGO_DESC ON CAIXA (DTLAN, CODIGO);
-- The cost-centre correction lists the cash book by chart code, a screenful at a time.
CREATE INDEX CAIXA_PLCON ON CAIXA (PLCON);

-- Credit journal: the counterpart of each credit that comes from a revenue.
CREATE TABLE LANCRE (
  CODIGO    INTEGER NOT NULL,
  BANCO     VARCHAR(5),
  CONTA     VARCHAR(10),
  TITUL     VARCHAR(30),
  RECUR     VARCHAR(30),
  DEBIT     DOUBLE PRECISION,
  CREDI     DOUBLE PRECISION,
  DTLAN     DATE,
  HIST      VARCHAR(50),
  HIST1     VARCHAR(50),
  PLCON     VARCHAR(5),
  NUMD      VARCHAR(10),
  PRED      DATE,
  PC        VARCHAR(1),
  N_CHEQUE  VARCHAR(10),
  N_CONTA   VARCHAR(10),
  R_BANCO   VARCHAR(30),
  CODFOR    INTEGER,
  NOMFOR    VARCHAR(60),
  PEDIDO    INTEGER,
  CODVEN    INTEGER,
  VENDEDOR  VARCHAR(50),
  CODREC    INTEGER,
  CONSTRAINT PK_LANCRE PRIMARY KEY (CODIGO)
);
CREATE GENERATOR GEN_LANCRE_ID;
CREATE INDEX LANCRE_DTLAN ON LANCRE (DTLAN);
CREATE INDEX LANCRE_PEDIDO ON LANCRE (PEDIDO);

-- Debit journal: the counterpart of each debit that pays something.
CREATE TABLE LANDEB (
  CODIGO    INTEGER NOT NULL,
  BANCO     VARCHAR(5),
  CONTA     VARCHAR(10),
  TITUL     VARCHAR(30),
  RECUR     VARCHAR(30),
  DEBIT     DOUBLE PRECISION,
  CREDI     DOUBLE PRECISION,
  DTLAN     DATE,
  HIST      VARCHAR(50),
  HIST1     VARCHAR(50),
  PLCON     VARCHAR(5),
  NUMD      VARCHAR(10),
  PRED      DATE,
  PC        VARCHAR(1),
  N_CHEQUE  VARCHAR(10),
  N_CONTA   VARCHAR(10),
  R_BANCO   VARCHAR(30),
  CODFOR    INTEGER,
  NOMFOR    VARCHAR(60),
  CODEMP    INTEGER,
  CONSTRAINT PK_LANDEB PRIMARY KEY (CODIGO)
);
CREATE GENERATOR GEN_LANDEB_ID;
CREATE INDEX LANDEB_DTLAN ON LANDEB (DTLAN);

-- Revenue chart; keys are the highest key plus one, so it has no generator.
CREATE TABLE TABREC (
  CODIGO    INTEGER NOT NULL,
  DESCRI    VARCHAR(40),
  PLCON     VARCHAR(5),
  CONSTRAINT PK_TABREC PRIMARY KEY (CODIGO)
);

-- Expense chart.
CREATE TABLE TABDES (
  CODIGO    INTEGER NOT NULL,
  DESCRI    VARCHAR(40),
  PLCON     VARCHAR(5),
  CL        VARCHAR(1),
  RT        VARCHAR(1),
  CM        VARCHAR(1),
  COD_GRU   INTEGER,
  DES_GRU   VARCHAR(50),
  CODEMP    INTEGER,
  EADRE     VARCHAR(1),
  CONSTRAINT PK_TABDES PRIMARY KEY (CODIGO)
);
CREATE GENERATOR GEN_TABDES_ID;

-- Expense groups.
CREATE TABLE TABDES_GRU (
  CODIGO    INTEGER NOT NULL,
  DESCRICAO VARCHAR(50),
  DA        VARCHAR(1),
  CONSTRAINT PK_TABDES_GRU PRIMARY KEY (CODIGO)
);
CREATE GENERATOR GEN_TABDES_GRU_ID;

-- Payment forms. PLCON and PLCONC hold only the flag 'X' despite their widths.
CREATE TABLE TABDESH (
  CODIGO    INTEGER NOT NULL,
  DESCRI    VARCHAR(60),
  PLCON     VARCHAR(4),
  PLCONC    VARCHAR(8),
  PLCONH    VARCHAR(3),
  CODEMP    INTEGER,
  CONSTRAINT PK_TABDESH PRIMARY KEY (CODIGO)
);
CREATE GENERATOR GEN_TABDESH_ID;

-- Per-user work rows of the account statement, the cash flow, the paid and payable bills report
-- and the credits and debits list; each gives the generic columns its own meaning.
CREATE TABLE X_RECTEMP (
  COD1      INTEGER NOT NULL,
  CODIGO    INTEGER,
  C_VENDA   INTEGER,
  C_CLIENTE INTEGER,
  DTLAN     DATE,
  DTVEN     DATE,
  VALOR_PA  DOUBLE PRECISION,
  VALOR_PG  DOUBLE PRECISION,
  DTPGTO    DATE,
  SEQU      INTEGER,
  TIPO      VARCHAR(1),
  HIST_PGTO VARCHAR(1),
  HIST1     VARCHAR(40),
  FORNEC    VARCHAR(52),
  USUARIO   INTEGER,
  DEBIT     DOUBLE PRECISION,
  CREDI     DOUBLE PRECISION,
  CONSTRAINT PK_X_RECTEMP PRIMARY KEY (COD1)
);
CREATE GENERATOR GEN_X_RECTEMP_ID;
CREATE INDEX X_RECTEMP_USUARIO ON X_RECTEMP (USUARIO);

-- Per-user work rows of the cash flow: the open receivables (N_VENDAS 1) and payables (2) due
-- on each date of the period. A table of its own, so that a cash flow never touches the order
-- a user is editing.
CREATE TABLE X_FLUXOCAIXA (
  COD1        INTEGER NOT NULL,
  USUARIO     INTEGER,
  DESCRICAO   VARCHAR(60),
  DATA        DATE,
  TOTAL_VISTA DOUBLE PRECISION,
  N_VENDAS    INTEGER,
  CONSTRAINT PK_X_FLUXOCAIXA PRIMARY KEY (COD1)
);
CREATE GENERATOR GEN_X_FLUXOCAIXA_ID;
CREATE INDEX X_FLUXOCAIXA_USUARIO ON X_FLUXOCAIXA (USUARIO);

-- Bills to pay, one row per instalment, for both payables models; columns in the order of the
-- table's insert statement.
CREATE TABLE CONTASP (
  CODIGO      INTEGER NOT NULL,
  BANCO       VARCHAR(5),
  CONTA       VARCHAR(10),
  CODFOR      VARCHAR(5),
  NOMFOR      VARCHAR(45),
  TITUL       VARCHAR(52),
  RECUR       VARCHAR(30),
  DEBIT       DOUBLE PRECISION,
  CREDI       DOUBLE PRECISION,
  DTLAN       DATE,
  DATAD       DATE,
  DTPAG       DATE,
  HIST        VARCHAR(50),
  HIST1       VARCHAR(50),
  PLCON       VARCHAR(5),
  NUMD        VARCHAR(10),
  PRED        DATE,
  PC          VARCHAR(1) NOT NULL,
  MULTA       DOUBLE PRECISION,
  JUROS       DOUBLE PRECISION,
  CARTORIO    DOUBLE PRECISION,
  TARIFA      DOUBLE PRECISION,
  PLCONC      VARCHAR(8),
  HISTPL      VARCHAR(60),
  BX          VARCHAR(1),
  PEDIDO      INTEGER,
  FC          VARCHAR(1),
  PLCONH      VARCHAR(10),
  PLCONHS     VARCHAR(10),
  HISTORICO   BLOB SUB_TYPE TEXT,
  CODFPGTO    VARCHAR(3),
  FORPGTO     VARCHAR(20),
  CONTACH     VARCHAR(15),
  NUMEROCH    VARCHAR(10),
  DATACH      DATE,
  VCTOCH      DATE,
  VALORCH     DOUBLE PRECISION,
  CODRT       INTEGER,
  TRV         VARCHAR(1),
  MOD         VARCHAR(1),
  SEQ         INTEGER,
  IE          VARCHAR(1),
  AGENCIA     VARCHAR(10),
  FAVORECIDO  VARCHAR(60),
  NBANCO      VARCHAR(30),
  NCONTA      VARCHAR(15),
  FPGTO       VARCHAR(30),
  NSEQ        INTEGER,
  NPAR        INTEGER,
  PARC        VARCHAR(10),
  CODEMP      INTEGER,
  COD_FPGTO   INTEGER,
  INTEGRACAO  VARCHAR(15),
  COMPETENCIA VARCHAR(30),
  CONSTRAINT PK_CONTASP PRIMARY KEY (CODIGO)
);
CREATE GENERATOR GEN_CONTASP_ID;
-- Open bills by due date, a supplier's bills, entries of a period, the bills of an order.
CREATE INDEX CONTASP_PRED ON CONTASP (PRED);
CREATE INDEX CONTASP_CODFOR ON CONTASP (CODFOR);
CREATE INDEX CONTASP_DTLAN ON CONTASP (DTLAN);
CREATE INDEX CONTASP_PEDIDO ON CONTASP (PEDIDO);
-- Bills paid in a period (the financial situation).
CREATE INDEX CONTASP_DTPAG ON CONTASP (DTPAG);
-- The cost-centre correction lists and re-titles the bills by chart code.
CREATE INDEX CONTASP_PLCON ON CONTASP (PLCON);

-- Post-dated cheques the shop issues.
CREATE TABLE PRED (
  CODIGO     INTEGER NOT NULL,
  CLIENTE    INTEGER,
  BANCO      VARCHAR(5),
  N_BANCO    VARCHAR(30),
  AGENCIA    VARCHAR(5),
  CONTA      VARCHAR(10),
  EMITENTE   VARCHAR(40),
  DATA       DATE,
  PRED       VARCHAR(1),
  DTVEN      DATE,
  VALOR      DOUBLE PRECISION,
  DOCUMENTO  VARCHAR(10),
  DESTINO    VARCHAR(50),
  INCREMENTE INTEGER,
  BAIXA      VARCHAR(1),
  DTBAIXA    DATE,
  CODEMP     INTEGER,
  -- The bill whose payment issued the cheque, and the cash-book debit that took it out of the
  -- account: at issue (the payment's own row) or at clearing, never both (docs/own-cheques.md).
  CODCONTASP       INTEGER,
  CODCAIXA_EMISSAO INTEGER,
  CODCAIXA_BAIXA   INTEGER,
  -- A cheque the bank had paid when its bill's payment was reversed: the reversal's credit that
  -- gave its money back; its clearing is no longer reversed (docs/own-cheques.md).
  CODCAIXA_ESTORNO INTEGER,
  CONSTRAINT PK_PRED PRIMARY KEY (CODIGO)
);
CREATE GENERATOR GEN_PRED_ID;
CREATE INDEX PRED_DTVEN ON PRED (DTVEN);
CREATE INDEX PRED_CODCONTASP ON PRED (CODCONTASP);

-- Cash-register openings; the rows come from outside the system, so no generator.
CREATE TABLE CA_CAIXA (
  CODIGO    INTEGER NOT NULL,
  DATA      DATE,
  DTABE     DATE,
  DTFEC     DATE,
  SALDOA    DOUBLE PRECISION,
  SALDOB    DOUBLE PRECISION,
  CODUSU    INTEGER,
  CONSTRAINT PK_CA_CAIXA PRIMARY KEY (CODIGO)
);
CREATE INDEX CA_CAIXA_DTABE ON CA_CAIXA (DTABE);

-- Cost centres (level 1 and above) and categorisation accounts (level 0); keys are the highest
-- key plus one.
CREATE TABLE CENTROCUSTO (
  CCUCODIGO    INTEGER NOT NULL,
  CCUDESCRICAO VARCHAR(100),
  CCUNIVEL     INTEGER NOT NULL,
  CONSTRAINT PK_CENTROCUSTO PRIMARY KEY (CCUCODIGO)
);

-- Links between a bill instalment and a cost centre; keys are the highest key plus one.
CREATE TABLE PAGARCENTROCUSTO (
  PCCCODIGO INTEGER NOT NULL,
  PAGCODIGO INTEGER NOT NULL,
  CCUCODIGO INTEGER NOT NULL,
  CONSTRAINT PK_PAGARCENTROCUSTO PRIMARY KEY (PCCCODIGO)
);
-- The links of a bill, and whether a cost centre is still in use.
CREATE INDEX PAGARCENTROCUSTO_PAGCODIGO ON PAGARCENTROCUSTO (PAGCODIGO);
CREATE INDEX PAGARCENTROCUSTO_CCUCODIGO ON PAGARCENTROCUSTO (CCUCODIGO);

-- The cost centres chosen in a selection in progress; the key is the chosen centre's code.
CREATE TABLE TEMPCENTROCUSTO (
  CCUCODIGO    INTEGER NOT NULL,
  CCUDESCRICAO VARCHAR(100),
  CCUNIVEL     INTEGER NOT NULL,
  CONSTRAINT PK_TEMPCENTROCUSTO PRIMARY KEY (CCUCODIGO)
);
