-- Receivables and cheques: instalments customers owe, received cheques, receipts issued, and the
-- work rows of the cheque transfer and of the receivables report.

-- One row per amount a customer owes: down payment, instalments and cash balance of an order,
-- receivables entered by hand and programmed instalments.
CREATE TABLE CONTASR (
  CODIGO      INTEGER NOT NULL,
  C_VENDA     INTEGER,
  C_CLIENTE   INTEGER,
  CLIENTE     VARCHAR(60),
  DTLAN       DATE,
  DTVEN       DATE,
  VALOR_PA    DOUBLE PRECISION,
  VALOR_PG    DOUBLE PRECISION,
  DTPGTO      DATE,
  SEQU        INTEGER,
  PARCELA     INTEGER,
  TIPO        CHAR(1),
  HIST_PGTO   CHAR(1),
  PLCON       VARCHAR(4),
  CONTABIL    VARCHAR(35),
  DATAD       DATE,
  JUROS       DOUBLE PRECISION,
  MULTA       DOUBLE PRECISION,
  TARIFA      DOUBLE PRECISION,
  CARTORIO    DOUBLE PRECISION,
  IE_B        CHAR(1),
  IE_D        CHAR(1),
  CONTA       VARCHAR(10),
  BANCO       VARCHAR(5),
  DESCRI      VARCHAR(20),
  FPGTO       VARCHAR(10),
  HISTORICO   VARCHAR(50),
  COMENTARIO  BLOB SUB_TYPE TEXT,
  T_ESP       CHAR(1),
  C_OBRA      INTEGER,
  CODEMP      INTEGER,      -- type not given: a company code, integer as in every other table
  CONTA_BANCO VARCHAR(10),  -- type not given: a bank account number, as CONTAS.CONTA
  INTEGRACAO  VARCHAR(15),  -- type not given: as CONTASP.INTEGRACAO
  ORIGEM      INTEGER,      -- a programmed instalment: the instalment (CONTASR.CODIGO) it was split off
  VALOR_BAIXA DOUBLE PRECISION, -- the amount ("Vl. Baixa:") of the last receipt of this version that settled it; kept by a reversal, emptied by a split that settles it
  BAIXA_PROGRAMADA CHAR(1),     -- 'S': a programmed instalment split off it settled it once (version 0.10); while VALOR_BAIXA is empty, no receipt has settled it since
  PROGRAMADA  INTEGER,      -- the programmed instalment (CONTASR.CODIGO) whose split settled it last (version 0.11); no longer there once that one is deleted
  CONSTRAINT PK_CONTASR PRIMARY KEY (CODIGO)
);
CREATE GENERATOR GEN_CONTASR_ID;
-- The instalments of an order, of a customer, and those due in a period.
CREATE INDEX CONTASR_C_VENDA ON CONTASR (C_VENDA);
CREATE INDEX CONTASR_C_CLIENTE ON CONTASR (C_CLIENTE);
CREATE INDEX CONTASR_DTVEN ON CONTASR (DTVEN);
-- The programmed instalments split off an instalment (a reversal of its split takes their rows back).
CREATE INDEX CONTASR_ORIGEM ON CONTASR (ORIGEM);

-- Cheques received from customers.
CREATE TABLE CHEQUES (
  CODIGO    INTEGER NOT NULL,
  CLIENTE   INTEGER,
  BANCO     VARCHAR(5),
  N_BANCO   VARCHAR(30),
  AGENCIA   VARCHAR(5),
  CONTA     VARCHAR(10),
  EMITENTE  VARCHAR(40),
  DATA      DATE,
  DTVEN     DATE,
  VALOR     DOUBLE PRECISION,
  DOCUMENTO VARCHAR(10),
  PEDIDO    INTEGER,
  BX        CHAR(1),
  DTBX      DATE,
  DESTINO   VARCHAR(50),
  PRED      CHAR(1),
  DEVOLUCAO DATE,
  MOTIVO    VARCHAR(30),
  ALINEA    VARCHAR(3),
  CODEMP    INTEGER,
  -- A cheque transferred into an account: the two cash rows of its transfer (CAIXA.CODIGO of the
  -- debit on the account it left, of the credit on the account it went into), which undoing the
  -- transfer reverses.
  CODCAIXA_SAIDA   INTEGER,
  CODCAIXA_ENTRADA INTEGER,
  -- A cheque handed to a supplier: the bill (CONTASP.CODIGO) whose payment took it; its write-off
  -- is not reversed while that payment stands.
  CODCONTASP       INTEGER,
  -- 'S': handed to a supplier (DESTINO) by an earlier version, which kept no bill, and no bill was
  -- found for it when the database was brought up to date; the reversal of its write-off asks
  -- whether that payment was reversed in the payables.
  REPASSE_SEM_CONTA CHAR(1),
  CONSTRAINT PK_CHEQUES PRIMARY KEY (CODIGO)
);
CREATE GENERATOR GEN_CHEQUES_ID;
-- The cheques of an order, and the lists by due date and by entry date.
CREATE INDEX CHEQUES_PEDIDO ON CHEQUES (PEDIDO);
CREATE INDEX CHEQUES_DTVEN ON CHEQUES (DTVEN);
CREATE INDEX CHEQUES_DATA ON CHEQUES (DATA);
-- The cheques a bill was paid with, released when its payment is reversed.
CREATE INDEX CHEQUES_CODCONTASP ON CHEQUES (CODCONTASP);

-- Receipts issued; the number is the highest number plus one.
CREATE TABLE RECIBO (
  NUMERO    INTEGER NOT NULL,
  DATA      DATE,
  HISTORICO VARCHAR(300),
  VALORE    VARCHAR(200),
  VALOR     DOUBLE PRECISION,
  CODCLI    INTEGER,
  CLIENTE   VARCHAR(50),
  ENDERECO1 VARCHAR(60),
  ENDERECO2 VARCHAR(60),
  EMITENTE  VARCHAR(30),
  CPF_CNPJ  VARCHAR(20),
  USUARIO   VARCHAR(35),
  CONSTRAINT PK_RECIBO PRIMARY KEY (NUMERO)
);

-- The cheques one user has chosen for a transfer between accounts.
CREATE TABLE X_CHEQUES (
  CODIGO    INTEGER NOT NULL,
  USUARIO   INTEGER,
  PEDIDO    INTEGER,
  DOCUMENTO VARCHAR(10),
  EMITENTE  VARCHAR(40),
  DTVEN     DATE,
  VALOR     DOUBLE PRECISION,
  DATA      DATE,
  BANCO     VARCHAR(5),
  N_BANCO   VARCHAR(30),
  CONTA     VARCHAR(10),
  BANCO1    VARCHAR(5),
  N_BANCO1  VARCHAR(30),
  CONTA1    VARCHAR(10),
  AGENCIA   VARCHAR(5),
  AGENCIA1  VARCHAR(5),
  CLIENTE   INTEGER,
  PRED      VARCHAR(1),
  DESTINO   VARCHAR(50),
  DTBX      DATE,
  BX        VARCHAR(2),
  HISTORICO VARCHAR(60),
  CONSTRAINT PK_X_CHEQUES PRIMARY KEY (CODIGO)
);
CREATE GENERATOR GEN_X_CHEQUES_ID;
CREATE INDEX X_CHEQUES_USUARIO ON X_CHEQUES (USUARIO);

-- Lines of the receivables report; dates are kept as day/month/year text.
CREATE TABLE X_RELCTAR (
  CODIGO        INTEGER NOT NULL,
  C_VENDA       VARCHAR(10),
  CLIENTE       VARCHAR(60),
  DT_VENDA      VARCHAR(10),
  DT_VENCIMENTO VARCHAR(10),
  DT_PAGAMENTO  VARCHAR(10),
  VL_PARCELA    DOUBLE PRECISION,
  VL_DESCONTO   DOUBLE PRECISION,
  VL_PAGO       DOUBLE PRECISION,
  ABERTO        DOUBLE PRECISION,
  USUARIO       INTEGER,
  FPGTO         VARCHAR(15),
  VENDEDOR      VARCHAR(35),
  CONSTRAINT PK_X_RELCTAR PRIMARY KEY (CODIGO)
);
CREATE GENERATOR GEN_X_RELCTAR_ID;
CREATE INDEX X_RELCTAR_USUARIO ON X_RELCTAR (USUARIO);

-- Open amounts per payment form for the receivables report, in the layout of an order item.
CREATE TABLE X_MOVDESP1 (
  COD1              INTEGER NOT NULL,
  N_VENDAS          INTEGER,
  TIPO              VARCHAR(1),
  DATA              DATE,
  VENDEDOR          VARCHAR(30),
  CODCLI            VARCHAR(10),
  COND_PGTO         VARCHAR(1),
  N_FABRICANTE      VARCHAR(15),
  COD_PRODUTO       VARCHAR(10),
  DESCRICAO         VARCHAR(60),
  DESCRICAO1        VARCHAR(60),
  MARCA             VARCHAR(30),
  QTDE              DOUBLE PRECISION,
  QTDE_M2           DOUBLE PRECISION,
  UM                VARCHAR(5),
  ICMS              DOUBLE PRECISION,
  TOTAL_ICMS        DOUBLE PRECISION,
  PRECO_UNIT        DOUBLE PRECISION,
  PRECO_VISTA       DOUBLE PRECISION,
  PRECO_PRAZO       DOUBLE PRECISION,
  DESCONTO          DOUBLE PRECISION,
  TOTAL_VISTA       DOUBLE PRECISION,
  TOTAL_PRAZO       DOUBLE PRECISION,
  GL                DOUBLE PRECISION,
  COMISSAO_VISTA    DOUBLE PRECISION,
  COMISSAO_PRAZO    DOUBLE PRECISION,
  COMPRIMENTO       DOUBLE PRECISION,
  LARGURA           DOUBLE PRECISION,
  AMBIENTE          VARCHAR(30),
  MAODEOBRA         DOUBLE PRECISION,
  GRUPO             VARCHAR(30),
  TIPO_ITEM         VARCHAR(1),
  I_VENDAS          INTEGER,
  LINHA             VARCHAR(1),
  PR_FRETE          DOUBLE PRECISION,
  PR_ICMS_D         DOUBLE PRECISION,
  PR_CUSTO_PRODUCAO DOUBLE PRECISION,
  PR_CUSTO_FIXO     DOUBLE PRECISION,
  PR_CUSTO_INSUMOS  DOUBLE PRECISION,
  PR_GANHO_LIQ      DOUBLE PRECISION,
  PR_CUSTO          DOUBLE PRECISION,
  IND_M2            DOUBLE PRECISION,
  M2_SAIDA          DOUBLE PRECISION,
  M2_SALDO          DOUBLE PRECISION,
  M2_COL            DOUBLE PRECISION,
  M2_SAL            DOUBLE PRECISION,
  USUARIO           INTEGER,
  CONSTRAINT PK_X_MOVDESP1 PRIMARY KEY (COD1)
);
CREATE GENERATOR GEN_X_MOVDESP1_ID;
CREATE INDEX X_MOVDESP1_USUARIO ON X_MOVDESP1 (USUARIO);
