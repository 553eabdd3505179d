/* Application shell and administration: users, parameters, print texts, the company row,
   counters, internal messages and the activity and access logs. */

CREATE TABLE USUARIOS (
    CODIGO         VARCHAR(5) NOT NULL,   -- five digits with leading zeros
    NOME           VARCHAR(30) NOT NULL,
    SENHA          VARCHAR(128) NOT NULL, -- salted password hash
    LIBERA         VARCHAR(202) NOT NULL, -- rights string, one character per position
    MASTER         VARCHAR(1),
    ALIAS_REMOTO   VARCHAR(10),
    CONTA_CX       VARCHAR(10),
    RECEBER        VARCHAR(1),
    CONSTRAINT PK_USUARIOS PRIMARY KEY (CODIGO)
);

CREATE TABLE PARAM (
    CODIGO               INTEGER NOT NULL,
    LIMITE_C1            DOUBLE PRECISION,
    LIMITE_C2            DOUBLE PRECISION,
    LIMITE_C3            DOUBLE PRECISION,
    LIMITE_C4            DOUBLE PRECISION,
    LIMITE_C5            DOUBLE PRECISION,
    REDUTOR_1            DOUBLE PRECISION,
    REDUTOR_2            DOUBLE PRECISION,
    REDUTOR_3            DOUBLE PRECISION,
    REDUTOR_4            DOUBLE PRECISION,
    REDUTOR_5            DOUBLE PRECISION,
    LIMIRT               DOUBLE PRECISION,
    N_DIAS_LIM           INTEGER,
    DESC_VISTA           DOUBLE PRECISION,   -- type not given: a percentage in a numeric edit
    DESC_PRAZO           DOUBLE PRECISION,   -- type not given: a percentage in a numeric edit
    REDUTOR              DOUBLE PRECISION,   -- type not given: a percentage in a numeric edit
    VENDAS_A             DOUBLE PRECISION,   -- type not given: an amount in a numeric edit
    VENDAS_B             DOUBLE PRECISION,   -- type not given: an amount in a numeric edit
    VENDAS_C             DOUBLE PRECISION,   -- type not given: an amount in a numeric edit
    IND_VEN              DOUBLE PRECISION,   -- type not given: an index in a numeric edit
    COMISSAO_SERRADOR    DOUBLE PRECISION,   -- COMISSAO_* types not given: percentages in numeric edits
    COMISSAO_AJSERRA     DOUBLE PRECISION,
    COMISSAO_ACABADOR    DOUBLE PRECISION,
    COMISSAO_MOTORISTA   DOUBLE PRECISION,
    COMISSAO_POLIDOR     DOUBLE PRECISION,
    COMISSAO_POLIDORBOR  DOUBLE PRECISION,
    COMISSAO_AJUDANTEG   DOUBLE PRECISION,
    COMISSAO_AJUDANTEE   DOUBLE PRECISION,
    COMISSAO_MEDIDOR     DOUBLE PRECISION,
    COMISSAO_GERENTE     DOUBLE PRECISION,
    COMISSAO_ALMOXARIFE  DOUBLE PRECISION,
    COMISSAO_OPERADOR    DOUBLE PRECISION,
    COMISSAO_GERENTEOB   DOUBLE PRECISION,
    COMISSAO_TELEFONISTA DOUBLE PRECISION,
    COMISSAO_FINANCEIRO  DOUBLE PRECISION,
    COMISSAO_AUXILIARSE  DOUBLE PRECISION,
    DIAS_ENTREGA         INTEGER,
    INDICE_COLOCACAO     DOUBLE PRECISION,
    PESO                 NUMERIC(9,4),
    PAR1                 DOUBLE PRECISION,
    PAR2                 DOUBLE PRECISION,
    IND_MED              DOUBLE PRECISION,   -- type not given: a loss percentage in a numeric edit
    IPI                  DOUBLE PRECISION,
    JUROS                DOUBLE PRECISION,
    HIST_COB1            VARCHAR(100),       -- HIST_COB*, TITULO_COB widths not given: one printed line each
    HIST_COB2            VARCHAR(100),
    HIST_COB3            VARCHAR(100),
    HIST_COB4            VARCHAR(100),
    TITULO_COB           VARCHAR(100),
    FRASE                VARCHAR(121),       -- width not given: the box takes up to 121 characters
    NVIAS                INTEGER,
    ANOI                 INTEGER,
    ANOF                 INTEGER,
    OSI                  VARCHAR(1),
    C_JUROS              VARCHAR(1),
    VERCOMISSAO          VARCHAR(1),
    CM_VENDEDOR          VARCHAR(1),
    CM_ARQUITETO         VARCHAR(1),
    VERRT                VARCHAR(1),
    RT                   VARCHAR(1),
    CL                   VARCHAR(1),
    FICHA_CONTROLE       VARCHAR(1),
    VERCOLO              VARCHAR(1),
    PESQUISA             VARCHAR(1),
    ACRESCIMO            VARCHAR(1),
    IND_SER              VARCHAR(1),
    ENTREGA              VARCHAR(1),
    COLOCA               VARCHAR(1),
    PEDIDO               VARCHAR(1),
    ROMANEIO             VARCHAR(1),
    RESUMO               VARCHAR(1),
    CONTRATO             VARCHAR(1),
    OD_PRODUCAO          VARCHAR(1),
    FORMA                VARCHAR(1),
    CHECK_L              VARCHAR(1),
    CHECK_LP             VARCHAR(1),
    CONFERENCIA          VARCHAR(1),
    TAB_FINANCA          VARCHAR(1),
    ETIQMOD06            VARCHAR(1),
    ETIQMOD07            VARCHAR(1),
    ETIQMOD08            VARCHAR(1),
    CONTROLE             VARCHAR(50),
    CONTROLE1            VARCHAR(100),
    SENHAMASTER          VARCHAR(128),       -- salted password hash
    CFGVERSAOCONTASPAGAR INTEGER,
    TEXTO_SQL            BLOB SUB_TYPE TEXT,
    CONSTRAINT PK_PARAM PRIMARY KEY (CODIGO)
);

CREATE TABLE TAB_FINANCA (
    CODIGO  INTEGER NOT NULL,         -- type not given: the key of the single row
    C1      DOUBLE PRECISION,         -- C1..C12, M1..M12 types not given: figures of the financing table
    C2      DOUBLE PRECISION,
    C3      DOUBLE PRECISION,
    C4      DOUBLE PRECISION,
    C5      DOUBLE PRECISION,
    C6      DOUBLE PRECISION,
    C7      DOUBLE PRECISION,
    C8      DOUBLE PRECISION,
    C9      DOUBLE PRECISION,
    C10     DOUBLE PRECISION,
    C11     DOUBLE PRECISION,
    C12     DOUBLE PRECISION,
    M1      DOUBLE PRECISION,
    M2      DOUBLE PRECISION,
    M3      DOUBLE PRECISION,
    M4      DOUBLE PRECISION,
    M5      DOUBLE PRECISION,
    M6      DOUBLE PRECISION,
    M7      DOUBLE PRECISION,
    M8      DOUBLE PRECISION,
    M9      DOUBLE PRECISION,
    M10     DOUBLE PRECISION,
    M11     DOUBLE PRECISION,
    M12     DOUBLE PRECISION,
    I1      DOUBLE PRECISION,
    I2      DOUBLE PRECISION,
    I3      DOUBLE PRECISION,
    I4      DOUBLE PRECISION,
    I5      DOUBLE PRECISION,
    I6      DOUBLE PRECISION,
    I7      DOUBLE PRECISION,
    I8      DOUBLE PRECISION,
    I9      DOUBLE PRECISION,
    I10     DOUBLE PRECISION,
    I11     DOUBLE PRECISION,
    I12     DOUBLE PRECISION,
    TAC     DOUBLE PRECISION,
    CODEMP  INTEGER,                  -- type not given: a company code, as elsewhere
    CONSTRAINT PK_TAB_FINANCA PRIMARY KEY (CODIGO)
);

CREATE TABLE TEXTOS (
    CODIGO     INTEGER NOT NULL,
    PEDIDO     BLOB SUB_TYPE TEXT,
    ORCAMENTO  BLOB SUB_TYPE TEXT,
    NORMAS     BLOB SUB_TYPE TEXT,
    ENTREGA    BLOB SUB_TYPE TEXT,
    COLOCACAO  BLOB SUB_TYPE TEXT,    -- rich text
    COND_PGTO  BLOB SUB_TYPE TEXT,
    PRODUCAO   BLOB SUB_TYPE TEXT,
    CONSTRAINT PK_TEXTOS PRIMARY KEY (CODIGO)
);

CREATE TABLE EMPRESA (
    CODIGO       INTEGER NOT NULL,     -- type not given: the key the main window orders by
    NOME         VARCHAR(60),          -- type not given: company name for report headings
    NOME1        VARCHAR(60),          -- type not given: name shown on the main window
    FONTE        INTEGER,              -- type not given: font size of that name
    CNPJ         VARCHAR(20),          -- type not given: registry number with punctuation
    LOGO         BLOB SUB_TYPE 0,      -- JPEG picture, empty when none
    TIPO         VARCHAR(1),           -- type not given: '1' prints the logo
    ESTOQUE_NFE  VARCHAR(1),
    ENDERECO     VARCHAR(40),
    BAIRRO       VARCHAR(30),
    CIDADE       VARCHAR(30),
    ESTADO       VARCHAR(2),
    CEP          VARCHAR(10),
    TELEFONE     VARCHAR(30),
    EMAIL        VARCHAR(40),
    SITE         VARCHAR(40),
    CONSTRAINT PK_EMPRESA PRIMARY KEY (CODIGO)
);

CREATE TABLE CODIFICADOR (
    CODIGO        INTEGER NOT NULL,
    ARQUITETO     INTEGER,
    CLIENTES      INTEGER,
    FORNECEDORES  INTEGER,
    FUNCIONARIOS  INTEGER,
    G_PRODUTO     INTEGER,
    G_SERVICO     INTEGER,
    G_AMBIENTE    INTEGER,
    MARCAS        INTEGER,
    PEDREIRO      INTEGER,
    PATRIMONIO    INTEGER,
    PRODUTOS      INTEGER,
    COLOCACAO     INTEGER,
    VENDAS        INTEGER,
    VENDAS1       INTEGER,
    COMPRAS       INTEGER,
    COMPRAS1      INTEGER,
    AGENDA        INTEGER,
    CONTASR       INTEGER,
    CONTASP       INTEGER,
    CAIXA         INTEGER,
    COMISSOES     INTEGER,
    COMIARQ       INTEGER,
    CONTATOS      INTEGER,
    TERCEIROS     INTEGER,
    BOLETIM       INTEGER,
    DOLAR         INTEGER,
    COMPRODU      INTEGER,
    CHEQUE        INTEGER,
    CONSTRAINT PK_CODIFICADOR PRIMARY KEY (CODIGO)
);

CREATE TABLE AGENDA_I (
    CODIGO       INTEGER NOT NULL,
    ORIGEM       VARCHAR(5),
    ORIGEM_NOM   VARCHAR(30),
    DESTINO      VARCHAR(5),
    DESTINO_NOM  VARCHAR(30),
    DATA         DATE,
    HORA         VARCHAR(5),
    DATA_A       DATE,
    HORA_A       VARCHAR(5),
    MENSAGEM     BLOB SUB_TYPE TEXT,
    LIDO         VARCHAR(1),
    CONSTRAINT PK_AGENDA_I PRIMARY KEY (CODIGO)
);
-- Every workstation polls the unread messages of its user each second.
CREATE INDEX AGENDA_I_DESTINO ON AGENDA_I (DESTINO);
-- The messages window lists what its user sent as well as received.
CREATE INDEX AGENDA_I_ORIGEM ON AGENDA_I (ORIGEM);

CREATE TABLE ARQLOG (
    CODIGO   INTEGER NOT NULL,
    DATA     DATE,
    TEXTO    BLOB SUB_TYPE TEXT,
    CODUSU   INTEGER,
    USUARIO  VARCHAR(40),
    CODEMP   INTEGER,
    CONSTRAINT PK_ARQLOG PRIMARY KEY (CODIGO)
);
-- Each log entry finds the row of its day and user.
CREATE INDEX ARQLOG_DATA_CODUSU ON ARQLOG (DATA, CODUSU);

-- The once-only fills of rows written before a column existed (schema/fills/), by file name:
-- a fill runs on a database that has no row of its name, and a database made by this version
-- gets a row for every fill it carries, since its rows never needed them.
CREATE TABLE ATUALIZACOES (
    NOME  VARCHAR(80) NOT NULL,
    DATA  DATE,
    CONSTRAINT PK_ATUALIZACOES PRIMARY KEY (NOME)
);

CREATE TABLE QUEGAL (
    CODIGO        INTEGER NOT NULL,
    N_VENDA       INTEGER,
    SEQUENCIA     INTEGER,
    DESCRICAO     VARCHAR(50),
    QTDE          NUMERIC(9,2),
    M2_SAIDA      DOUBLE PRECISION,
    M2_SALDO      DOUBLE PRECISION,
    M2_LANC       DOUBLE PRECISION,
    DATA_DESENHO  DATE,
    DATA          DATE,
    N_ITEM        INTEGER,
    OE            VARCHAR(1),
    AMBIENTE      VARCHAR(30),
    CONSTRAINT PK_QUEGAL PRIMARY KEY (CODIGO)
);

CREATE GENERATOR GEN_AGENDA_I_ID;
CREATE GENERATOR GEN_ARQLOG_ID;
CREATE GENERATOR GEN_QUEGAL_ID;

-- Tables that only the counter resynchronisation reads: it takes the highest key of each.
CREATE TABLE COLOCACAO (
  CODIGO INTEGER NOT NULL,  -- type not given: the key the CODIFICADOR.COLOCACAO counter follows
  CONSTRAINT PK_COLOCACAO PRIMARY KEY (CODIGO)
);
CREATE TABLE MOVCOMPRA (
  SEQUENCIA INTEGER NOT NULL,  -- type not given: the key the CODIFICADOR.COMPRAS counter follows
  CONSTRAINT PK_MOVCOMPRA PRIMARY KEY (SEQUENCIA)
);
CREATE TABLE MOVCOMPRA1 (
  SEQUENCIA INTEGER NOT NULL,  -- type not given: the key the CODIFICADOR.COMPRAS1 counter follows
  CONSTRAINT PK_MOVCOMPRA1 PRIMARY KEY (SEQUENCIA)
);


-- Work tables that only the start-up clean-up of rows without an owner touches (and
-- X_FICPROTEMP, which the main window holds a dataset on). Each carries just the owner column.
CREATE TABLE X_AMBIENTE1 (
  USUARIO INTEGER  -- type not given: the owner's user code, as in every work table
);
CREATE INDEX X_AMBIENTE1_USUARIO ON X_AMBIENTE1 (USUARIO);
CREATE TABLE X_CONTHRTEMP (
  USUARIO INTEGER  -- type not given: the owner's user code, as in every work table
);
CREATE INDEX X_CONTHRTEMP_USUARIO ON X_CONTHRTEMP (USUARIO);
CREATE TABLE X_HISTEMP (
  USUARIO INTEGER  -- type not given: the owner's user code, as in every work table
);
CREATE INDEX X_HISTEMP_USUARIO ON X_HISTEMP (USUARIO);
CREATE TABLE X_MOVCOMPRA (
  USUARIO INTEGER  -- type not given: the owner's user code, as in every work table
);
CREATE INDEX X_MOVCOMPRA_USUARIO ON X_MOVCOMPRA (USUARIO);
CREATE TABLE X_MOVDESP2 (
  USUARIO INTEGER  -- type not given: the owner's user code, as in every work table
);
CREATE INDEX X_MOVDESP2_USUARIO ON X_MOVDESP2 (USUARIO);
CREATE TABLE X_MOVDESP3 (
  USUARIO INTEGER  -- type not given: the owner's user code, as in every work table
);
CREATE INDEX X_MOVDESP3_USUARIO ON X_MOVDESP3 (USUARIO);
CREATE TABLE X_MOVDESP4 (
  USUARIO INTEGER  -- type not given: the owner's user code, as in every work table
);
CREATE INDEX X_MOVDESP4_USUARIO ON X_MOVDESP4 (USUARIO);
CREATE TABLE X_MOVPRAZO2 (
  USUARIO INTEGER  -- type not given: the owner's user code, as in every work table
);
CREATE INDEX X_MOVPRAZO2_USUARIO ON X_MOVPRAZO2 (USUARIO);
CREATE TABLE X_MOVPRAZO3 (
  USUARIO INTEGER  -- type not given: the owner's user code, as in every work table
);
CREATE INDEX X_MOVPRAZO3_USUARIO ON X_MOVPRAZO3 (USUARIO);
CREATE TABLE X_MOVPRAZO4 (
  USUARIO INTEGER  -- type not given: the owner's user code, as in every work table
);
CREATE INDEX X_MOVPRAZO4_USUARIO ON X_MOVPRAZO4 (USUARIO);
CREATE TABLE X_MOVPRAZO5 (
  USUARIO INTEGER  -- type not given: the owner's user code, as in every work table
);
CREATE INDEX X_MOVPRAZO5_USUARIO ON X_MOVPRAZO5 (USUARIO);
CREATE TABLE X_MOVSERVTEMP (
  USUARIO INTEGER  -- type not given: the owner's user code, as in every work table
);
CREATE INDEX X_MOVSERVTEMP_USUARIO ON X_MOVSERVTEMP (USUARIO);
CREATE TABLE X_NFE_TMP (
  USUARIO INTEGER  -- type not given: the owner's user code, as in every work table
);
CREATE INDEX X_NFE_TMP_USUARIO ON X_NFE_TMP (USUARIO);
CREATE TABLE X_FICPROTEMP (
  USUARIO INTEGER  -- type not given: the owner's user code, as in every work table
);
CREATE INDEX X_FICPROTEMP_USUARIO ON X_FICPROTEMP (USUARIO);
